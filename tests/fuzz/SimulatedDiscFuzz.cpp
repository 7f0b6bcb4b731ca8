// libFuzzer target for the simulated drive's state file: any bytes either are
// refused with SimulatedDiscError or read to a state that writes out and reads
// back unchanged, also after the drive has moved on from it.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/drives/SimulatedDisc.h"

namespace {

constexpr std::int64_t kNowMs = 1800000000000;  // January 2027

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    platform::SimulatedDisc disc;
    try {
        disc = platform::ParseSimulatedDisc(file);
    } catch (const platform::SimulatedDiscError&) {
        return 0;
    }
    if (!(platform::ParseSimulatedDisc(platform::FormatSimulatedDisc(disc)) == disc)) std::abort();
    // Read again at a fixed time, after the recording or before it (a clock set back).
    const platform::SimulatedDisc later = platform::AdvanceSimulatedDisc(disc, kNowMs);
    if (!(platform::ParseSimulatedDisc(platform::FormatSimulatedDisc(later)) == later))
        std::abort();
    return 0;
}
