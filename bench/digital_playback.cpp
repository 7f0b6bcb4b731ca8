// Digital playback of a disc image and of a FLAC album with its cue sheet,
// measured from the user's side: CDCommand Play and Stop as the panel sends
// them, the player program that they start, and SDL's recording "disk" output
// in place of the speakers.
//
// Prints for each: the time from Play to the first sample reaching the output
// (median and worst of several starts, each starting a new player) and the
// player's CPU use while it plays; for the image also the CPU use with the
// null output, and the underruns while both cores are kept busy by other
// processes.
//
// Usage: digital_playback_bench [SECONDS]   (the length of each playing phase)

#include <signal.h>
#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "cdplayer/link/PlayerFolder.h"
#include "cdplayer/link/PlayerMessages.h"
#include "cdplayer/link/PlayerSocket.h"
#include "core/CDCommand.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kSectorBytes = 2352;

struct Setting {
    fs::path folder;
    fs::path cue;
    fs::path heard;
};

// Makes the setting the one that the drive table, the player and the
// recording output use.
void Use(const Setting& setting) {
    setenv("XDG_RUNTIME_DIR", (setting.folder / "run").c_str(), 1);
    setenv("SPINDO_DRIVES", ("d=" + setting.cue.string()).c_str(), 1);
    setenv("SDL_DISKAUDIOFILE", setting.heard.c_str(), 1);
}

Setting MakeFolder() {
    Setting setting;
    char pattern[] = "/tmp/spindo-digital-bench-XXXXXX";
    setting.folder = mkdtemp(pattern);
    fs::create_directories(setting.folder / "run");
    fs::permissions(setting.folder / "run", fs::perms::owner_all);
    setting.cue = setting.folder / "disc.cue";
    setting.heard = setting.folder / "heard.raw";
    return setting;
}

// A one-track image of `seconds` of a quiet, never silent signal.
Setting MakeImage(int seconds) {
    Setting setting = MakeFolder();
    std::ofstream bin(setting.folder / "disc.bin", std::ios::binary);
    std::vector<char> sector(kSectorBytes);
    for (size_t i = 0; i < sector.size(); i += 2) sector[i] = static_cast<char>(1 + i % 64);
    for (int i = 0; i < seconds * 75; ++i) bin.write(sector.data(), sector.size());
    std::ofstream(setting.cue)
        << "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";
    return setting;
}

// An album of `seconds` as one FLAC file with a cue sheet of two tracks. Two
// tones with noise over them: FLAC packs it about as tightly as music, so its
// decoding costs what music's does.
Setting MakeFlacSheet(int seconds) {
    Setting setting = MakeFolder();
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* flac = sf_open((setting.folder / "album.flac").c_str(), SFM_WRITE, &info);
    if (!flac) return setting;
    std::vector<short> samples(2 * 44100);
    unsigned noise = 1;
    for (int second = 0; second < seconds; ++second) {
        for (size_t i = 0; i < samples.size(); i += 2) {
            const double t = (second * 44100.0 + static_cast<double>(i / 2)) / 44100.0;
            noise = noise * 1103515245 + 12345;
            const double tone =
                6000 * std::sin(2 * M_PI * 220 * t) + 3000 * std::sin(2 * M_PI * 331 * t);
            samples[i] = static_cast<short>(tone + static_cast<int>(noise >> 16 & 0x3FF) - 512);
            samples[i + 1] = static_cast<short>(tone * 0.8);
        }
        sf_writef_short(flac, samples.data(), 44100);
    }
    sf_close(flac);
    std::ofstream(setting.cue)
        << "FILE \"album.flac\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
           "  TRACK 02 AUDIO\n    INDEX 00 00:10:00\n    INDEX 01 00:12:00\n";
    return setting;
}

cdplayer::PlayerPaths Paths(const Setting& setting) {
    return cdplayer::PlayerPathsFor(cdplayer::PlayerFolder(), setting.cue.string());
}

pid_t PlayerPid(const Setting& setting) {
    pid_t pid = 0;
    std::ifstream(Paths(setting).life) >> pid;
    return pid;
}

bool Running(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    return std::getline(stat, text) && text.find(") Z") == std::string::npos;
}

// User and system CPU time of a process, in clock ticks.
long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
}

void StopAndWait(const Setting& setting) {
    const pid_t pid = PlayerPid(setting);
    CDCommand(cdStop, 0);
    while (pid > 0 && Running(pid)) std::this_thread::sleep_for(2ms);
    // The next Play starts from the disc's start again.
    fs::remove(Paths(setting).record);
}

// The time until the recording output holds a sample that is not silence.
double MillisecondsToFirstSample(const Setting& setting) {
    fs::remove(setting.heard);
    const auto start = Clock::now();
    CDCommand(cdPlay, 0);
    size_t checked = 0;
    for (;;) {
        std::ifstream file(setting.heard, std::ios::binary);
        file.seekg(static_cast<std::streamoff>(checked));
        std::vector<char> bytes(1 << 16);
        file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        const auto got = static_cast<size_t>(file.gcount());
        if (std::any_of(bytes.begin(), bytes.begin() + static_cast<long>(got),
                        [](char c) { return c != 0; }))
            return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        checked += got;
        if (Clock::now() - start > 10s) return -1;
        std::this_thread::sleep_for(500us);
    }
}

// The player's CPU use over `seconds` of playing, in percent of one core.
double CpuPercentWhilePlaying(const Setting& setting, int seconds) {
    CDCommand(cdPlay, 0);
    const pid_t pid = PlayerPid(setting);
    std::this_thread::sleep_for(1s);  // past the start and the first reads
    const long before = CpuTicks(pid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const long used = CpuTicks(pid) - before;
    StopAndWait(setting);
    return 100.0 * static_cast<double>(used) / static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
}

long UnderrunsUnderLoad(const Setting& setting, int seconds) {
    std::vector<pid_t> load;
    for (long i = 0; i < sysconf(_SC_NPROCESSORS_ONLN); ++i) {
        const pid_t child = fork();
        if (child == 0) {
            volatile unsigned long spin = 0;
            for (;;) spin = spin + 1;
        }
        load.push_back(child);
    }
    CDCommand(cdPlay, 0);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    long underruns = -1;
    if (const auto connection = cdplayer::ConnectTo(Paths(setting).socket)) {
        const auto line = cdplayer::Exchange(connection.Get(), "state", 2000);
        const auto answer = line ? cdplayer::ParseAnswer(*line) : std::nullopt;
        if (answer && answer->status) underruns = answer->status->underruns;
    }
    for (const pid_t child : load) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    StopAndWait(setting);
    return underruns;
}

void PrintStarts(const Setting& setting, const char* what) {
    std::vector<double> starts;
    for (int i = 0; i < 9; ++i) {
        starts.push_back(MillisecondsToFirstSample(setting));
        StopAndWait(setting);
    }
    std::sort(starts.begin(), starts.end());
    std::printf(
        "Play to first sample (%-10s) median %6.1f ms   worst %6.1f ms   (target < 300 ms)\n", what,
        starts[starts.size() / 2], starts.back());
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    setenv("SDL_AUDIODRIVER", "disk", 1);

    const Setting sheet = MakeFlacSheet(seconds + 30);
    Use(sheet);
    PrintStarts(sheet, "FLAC sheet");
    std::printf(
        "player CPU while playing       %6.2f %% of a core, FLAC sheet, recording output (target < "
        "2 %%)\n",
        CpuPercentWhilePlaying(sheet, seconds));
    fs::remove_all(sheet.folder);

    const Setting setting = MakeImage(seconds + 30);
    Use(setting);
    PrintStarts(setting, "image");
    std::printf(
        "player CPU while playing       %6.2f %% of a core, recording output (target < 2 %%)\n",
        CpuPercentWhilePlaying(setting, seconds));
    setenv("SDL_AUDIODRIVER", "no-such-output", 1);
    std::printf("player CPU while playing       %6.2f %% of a core, null output\n",
                CpuPercentWhilePlaying(setting, seconds));

    setenv("SDL_AUDIODRIVER", "disk", 1);
    std::printf("underruns in %d s, every core busy: %ld (target 0)\n", seconds,
                UnderrunsUnderLoad(setting, seconds));
    fs::remove_all(setting.folder);
    return 0;
}
