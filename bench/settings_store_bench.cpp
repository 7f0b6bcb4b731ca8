// The settings store: loading and saving the settings as the panel does at
// start and exit, and how long a hostile settings file holds the program up
// before it is set aside. Runs in a temporary XDG_CONFIG_HOME of its own.

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Settings.h"
#include "platform/app/ErrorReport.h"
#include "platform/vcl/Registry.h"

namespace {

namespace fs = std::filesystem;

fs::path HiveFile() { return fs::path(std::getenv("XDG_CONFIG_HOME")) / "spindo2" / "user.reg"; }

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

void RemoveEverything() {
    fs::remove_all(HiveFile().parent_path());
    fs::create_directories(HiveFile().parent_path());
}

TUstawienia Typical() {
    TUstawienia settings = LoadSettings(RegistryKey);
    settings.LastDrive = "d:\\";
    return settings;
}

// Start-up reads the program's key value by value: ten values, one file.
void BM_LoadSettings(benchmark::State& state) {
    RemoveEverything();
    SaveSettings(RegistryKey, Typical());
    for (auto _ : state) benchmark::DoNotOptimize(LoadSettings(RegistryKey));
}
BENCHMARK(BM_LoadSettings)->Unit(benchmark::kMicrosecond);

// Exit stores every setting: one change of the file, flushed to disk.
void BM_SaveSettings(benchmark::State& state) {
    RemoveEverything();
    TUstawienia settings = Typical();
    for (auto _ : state) {
        settings.StopBeforeExit = !settings.StopBeforeExit;  // a real change every time
        SaveSettings(RegistryKey, settings);
    }
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMillisecond);

std::string DeepKeyFile(int levels) {
    std::string text = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER";
    for (int i = 0; i < levels; ++i) text += "\\k";
    return text + "]\n";
}

// From a hostile file in place to the first answer, which sets it aside.
template <typename Make>
void SetAside(benchmark::State& state, Make make) {
    for (auto _ : state) {
        state.PauseTiming();
        RemoveEverything();
        make(HiveFile());
        state.ResumeTiming();
        benchmark::DoNotOptimize(TRegistry().KeyExists(RegistryKey));
    }
}

void BM_SetAsideThousandLevelKey(benchmark::State& state) {
    const std::string file = DeepKeyFile(1000);
    SetAside(state, [&](const fs::path& path) { Write(path, file); });
}
BENCHMARK(BM_SetAsideThousandLevelKey)->Unit(benchmark::kMillisecond);

void BM_SetAside300MegabyteFile(benchmark::State& state) {
    SetAside(state, [](const fs::path& path) {
        Write(path, "Windows Registry Editor Version 5.00\n");
        fs::resize_file(path, 300u << 20);
    });
}
BENCHMARK(BM_SetAside300MegabyteFile)->Unit(benchmark::kMillisecond);

void BM_SetAsideFifo(benchmark::State& state) {
    SetAside(state, [](const fs::path& path) { mkfifo(path.c_str(), 0600); });
}
BENCHMARK(BM_SetAsideFifo)->Unit(benchmark::kMillisecond);

// The most a file within the size limit can ask: 4 MB of keys 512 levels deep.
void BM_ReadLargestDeepFile(benchmark::State& state) {
    std::string text = "Windows Registry Editor Version 5.00\n";
    for (int n = 0; text.size() < (4u << 20) - 2000; ++n) {
        text += "[HKEY_CURRENT_USER\\" + std::to_string(n);
        for (int i = 1; i < 512; ++i) text += "\\k";
        text += "]\n\"v\"=dword:00000001\n";
    }
    for (auto _ : state) {
        state.PauseTiming();
        RemoveEverything();
        Write(HiveFile(), text);
        state.ResumeTiming();
        benchmark::DoNotOptimize(TRegistry().KeyExists(RegistryKey));
    }
}
BENCHMARK(BM_ReadLargestDeepFile)->Unit(benchmark::kMillisecond);

// The set-aside reports are not what is measured.
class Silent : public platform::ErrorReportSink {
public:
    void Show(const std::string&, const std::string&) override {}
};

}  // namespace

int main(int argc, char** argv) {
    char folder[] = "/tmp/spindo-settings-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    setenv("XDG_CONFIG_HOME", folder, 1);
    Silent silent;
    platform::SetErrorReportSink(&silent);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(folder);
    return 0;
}
