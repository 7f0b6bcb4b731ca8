// The CD-audio driver's connection to a drive's player when the player's
// socket is busy: a full queue of connections, or a connection dropped for
// newer ones, is tried again within the half second before the player is
// called silent. A stand-in player of the test's own listens with room for
// one waiting connection and holds the drive's life lock as a player does.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "cdplayer/link/PlayerFolder.h"
#include "cdplayer/link/PlayerMessages.h"
#include "cdplayer/link/PlayerSocket.h"
#include "platform/drives/PlayerClient.h"
#include "support/ErrorReportRecorder.h"

namespace {

using cdplayer::PlayerRequest;
using cdplayer::UniqueFd;
using Clock = std::chrono::steady_clock;

constexpr const char* kSource = "/nowhere/disc.cue";

struct Busy {
    const char* name;
    // How long the stand-in leaves the queue full before it accepts.
    std::chrono::milliseconds fullFor;
    bool dropsFirst;      // it hangs up on its first connection without an answer
    bool answered;        // the driver gets the player's answer
    bool reportedSilent;  // "The CD player does not answer" was reported
};

class StandInPlayer {
public:
    explicit StandInPlayer(const Busy& busy) : busy_(busy) {
        const cdplayer::PlayerPaths paths =
            cdplayer::PlayerPathsFor(cdplayer::PlayerFolder(), kSource);
        life_ = UniqueFd(open(paths.life.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        flock(life_.Get(), LOCK_EX);
        std::ofstream(paths.life) << getpid();

        listening_ = UniqueFd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, paths.socket.c_str(), sizeof address.sun_path - 1);
        unlink(paths.socket.c_str());
        bind(listening_.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
        // Room for one connection that waits to be accepted, and taken by one.
        listen(listening_.Get(), 0);
        filler_ = UniqueFd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        connect(filler_.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
        serving_ = std::thread([this] { Serve(); });
    }

    ~StandInPlayer() {
        done_ = true;
        // Wakes the accept with a connection of our own.
        const UniqueFd wake(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        sockaddr_un address{};
        socklen_t size = sizeof address;
        getsockname(listening_.Get(), reinterpret_cast<sockaddr*>(&address), &size);
        connect(wake.Get(), reinterpret_cast<const sockaddr*>(&address), size);
        serving_.join();
    }

    // Lets a stand-in whose queue stays full accept after all.
    void Open() { opened_ = true; }

private:
    void Serve() {
        const auto until = Clock::now() + busy_.fullFor;
        while (!opened_ && !done_ && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        bool first = true;
        while (!done_) {
            UniqueFd connection(accept4(listening_.Get(), nullptr, nullptr, SOCK_CLOEXEC));
            if (!connection || done_) return;
            if (filler_) {
                // The first accepted is the filler's.
                filler_ = UniqueFd();
                continue;
            }
            if (first && busy_.dropsFirst) {
                first = false;
                continue;
            }
            const std::optional<std::string> line = cdplayer::ReadLine(connection.Get(), 2000);
            if (!line || !cdplayer::ParseRequest(*line)) continue;
            cdplayer::PlayerStatus status;
            status.mode = cdplayer::PlayerMode::Playing;
            status.position = 4321;
            cdplayer::WriteLine(connection.Get(), cdplayer::FormatAnswer({status, {}}));
        }
    }

    Busy busy_;
    UniqueFd life_;
    UniqueFd listening_;
    UniqueFd filler_;
    std::atomic<bool> opened_ = false;
    std::atomic<bool> done_ = false;
    std::thread serving_;
};

class PlayerConnection : public ::testing::TestWithParam<Busy> {};

TEST_P(PlayerConnection, BusySocketIsTriedAgainWithinTheHalfSecond) {
    const Busy& busy = GetParam();
    testing_support::ErrorReportRecorder reports;
    StandInPlayer player(busy);

    platform::PlayerClient client(kSource);
    const auto asked = Clock::now();
    const auto answer = client.Ask({PlayerRequest::Kind::State});
    const auto took = Clock::now() - asked;
    EXPECT_EQ(answer.has_value(), busy.answered);
    if (answer) {
        EXPECT_EQ(answer->status->position, 4321);
    }
    EXPECT_LT(took, std::chrono::seconds(2)) << "a key waits for the player about half a second";
    EXPECT_EQ(reports.reports.size(), busy.reportedSilent ? 1u : 0u);
    if (!busy.reportedSilent) return;

    // A player called silent is not asked by looks at the drive; the next
    // key asks it again, and it is asked as before once it answers.
    player.Open();
    {
        const platform::DriveLook looking;
        EXPECT_FALSE(platform::PlayerClient(kSource).Ask({PlayerRequest::Kind::State}))
            << "a look at the drive waited for a silent player";
    }
    platform::PlayerClient key(kSource);
    EXPECT_TRUE(key.Ask({PlayerRequest::Kind::State}));
    const platform::DriveLook looking;
    EXPECT_TRUE(platform::PlayerClient(kSource).Ask({PlayerRequest::Kind::State}));
    EXPECT_EQ(reports.reports.size(), 1u);
}

using namespace std::chrono_literals;

INSTANTIATE_TEST_SUITE_P(Queues, PlayerConnection,
                         ::testing::Values(Busy{.name = "FullForATenthOfASecond",
                                                .fullFor = 100ms,
                                                .dropsFirst = false,
                                                .answered = true,
                                                .reportedSilent = false},
                                           Busy{.name = "FirstConnectionDropped",
                                                .fullFor = 0ms,
                                                .dropsFirst = true,
                                                .answered = true,
                                                .reportedSilent = false},
                                           Busy{.name = "FullForGood",
                                                .fullFor = 60s,
                                                .dropsFirst = false,
                                                .answered = false,
                                                .reportedSilent = true}),
                         [](const ::testing::TestParamInfo<Busy>& info) {
                             return info.param.name;
                         });

}  // namespace
