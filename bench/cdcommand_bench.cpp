// One CDCommand against a simulated drive, beside the drive operations that it
// comes down to, called directly: the difference is what the media player, the
// MCI layer and the per-call objects cost.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "core/CDCommand.h"
#include "platform/drives/DriveFactory.h"
#include "platform/drives/DriveTable.h"

namespace {

// A private simulated drive for the whole run.
struct SimulatedDriveSetting {
    SimulatedDriveSetting() {
        const auto dir = std::filesystem::temp_directory_path() / "spindo-bench";
        std::filesystem::create_directories(dir);
        setenv("SPINDO_DRIVES", ("d=sim:" + (dir / "disc.state").string()).c_str(), 1);
    }
} setting;

void BM_CDCommandStop(benchmark::State& state) {
    for (auto _ : state) CDCommand(cdStop, 'd');
}
BENCHMARK(BM_CDCommandStop);

void BM_DriveOperationsStop(benchmark::State& state) {
    for (auto _ : state) {
        const auto entry = platform::FindDrive(platform::CurrentDriveTable(), 'd');
        auto drive = platform::OpenDrive(*entry);
        benchmark::DoNotOptimize(drive->ReadToc());
        benchmark::DoNotOptimize(drive->CanEject());
        benchmark::DoNotOptimize(drive->ReadState());
        drive->Stop();
    }
}
BENCHMARK(BM_DriveOperationsStop);

}  // namespace

BENCHMARK_MAIN();
