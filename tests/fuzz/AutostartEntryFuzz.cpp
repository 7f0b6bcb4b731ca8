// libFuzzer target for the log-on start entry: any file reads without a
// fault, and any program path, written into an entry, reads back from it as
// the same path (the program that the entry starts).

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/registry/DesktopEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto keys = platform::ReadDesktopEntryGroup(bytes);
    if (const auto exec = keys.find("Exec"); exec != keys.end())
        (void)platform::ProgramOfExec(exec->second);

    const auto written =
        platform::ReadDesktopEntryGroup(platform::FormatAutostartEntry("Spindo2", bytes));
    const auto exec = written.find("Exec");
    if (exec == written.end() || platform::ProgramOfExec(exec->second) != bytes) std::abort();
    return 0;
}
