// libFuzzer target for the log-on start entry: any file reads without a
// fault, and any program path that an entry can hold (UTF-8, as the desktop
// reads entries), written into one, reads back from it as the same path (the
// program that the entry starts).

#include <QString>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/registry/DesktopEntry.h"

namespace {

bool IsUtf8WithoutNul(std::string_view bytes) {
    if (bytes.find('\0') != std::string_view::npos) return false;
    const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return QString::fromUtf8(raw).toUtf8() == raw;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto keys = platform::ReadDesktopEntryGroup(bytes)) {
        if (const auto exec = keys->find("Exec"); exec != keys->end())
            (void)platform::ProgramOfExec(exec->second);
    }
    if (!IsUtf8WithoutNul(bytes)) return 0;

    const auto written =
        platform::ReadDesktopEntryGroup(platform::FormatAutostartEntry("Spindo2", bytes));
    if (!written) std::abort();
    const auto exec = written->find("Exec");
    if (exec == written->end() || platform::ProgramOfExec(exec->second) != bytes) std::abort();
    return 0;
}
