// The player program's life as the panel meets it: key presses faster than a
// player starts and ends, a player that stops answering or is killed, the
// session's SIGTERM, and a client that connects and says nothing.

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "platform/drives/PlayerClient.h"
#include "platform/mci/MciObserver.h"
#include "platform/mpris/CdStatus.h"
#include "platform/vcl/MPlayer.h"
#include "support/DigitalPlaybackFixture.h"
#include "support/ErrorReportRecorder.h"

namespace {

using namespace digital_playback;
using testing_support::IsRunning;
using testing_support::RunningPlayers;
using testing_support::WaitUntil;

enum class Key { Play, Pause, Stop, Next };

// One key press as the panel sends it: open, one command, close.
void Press(Key key) {
    TMediaPlayer player(nullptr);
    player.SetShareable(true);
    player.SetDeviceType(dtCDAudio);
    player.SetFileName("F:");
    player.Open();
    switch (key) {
        case Key::Play:
            player.Play();
            break;
        case Key::Pause:
            player.Pause();
            break;
        case Key::Stop:
            player.Stop();
            break;
        case Key::Next:
            player.Next();
            break;
    }
    player.Close();
}

// Counts the requests that waited for a player's answer in vain while it lives.
class MissedAnswers {
public:
    MissedAnswers() {
        count() = 0;
        platform::SetPlayerStepObserver([](platform::PlayerStep step) {
            if (step == platform::PlayerStep::AnswerMissed) ++count();
        });
    }
    ~MissedAnswers() { platform::SetPlayerStepObserver(nullptr); }
    int Count() const { return count(); }

private:
    static std::atomic<int>& count() {
        static std::atomic<int> missed{0};
        return missed;
    }
};

// Every MCI request that failed while it lives, but for the ones a quick
// sequence of presses may meet by design: resuming a disc that is not paused
// (the panel then plays), pausing a play that has just reached its end, and
// the open's request for a video window, which no CD device knows.
class FailedRequests {
public:
    FailedRequests() {
        platform::SetMciRequestObserver([this](const platform::MciRequest& request) {
            const bool expected =
                ((request.message == MCI_RESUME || request.message == MCI_PAUSE) &&
                 request.result == MCIERR_NONAPPLICABLE_FUNCTION) ||
                (request.message == MCI_WHERE && request.result == MCIERR_UNRECOGNIZED_COMMAND);
            if (request.result != 0 && !expected)
                texts.push_back("request " + std::to_string(request.message) + ": " +
                                ErrorText(request.result));
        });
    }
    ~FailedRequests() { platform::SetMciRequestObserver({}); }

    std::vector<std::string> texts;
};

class PlayerProcessTest : public DigitalPlaybackTest {
protected:
    void SetUp() override {
        DigitalPlaybackTest::SetUp();
        SetPace(Pace::RealTime);
    }

    pid_t OnlyPlayer() {
        const std::vector<pid_t> players = RunningPlayers();
        return players.size() == 1 ? players[0] : 0;
    }

    // Plays, then stops the player that the play started, as a hung player
    // stands; 0 when no one player runs.
    pid_t PlayAndStopThePlayer() {
        Press(Key::Play);
        const pid_t player = OnlyPlayer();
        if (player == 0 || kill(player, SIGSTOP) != 0) return 0;
        return player;
    }

    std::vector<std::string> ReportTexts() const {
        std::vector<std::string> texts;
        for (const auto& report : reports_.reports) texts.push_back(report.text);
        return texts;
    }

    testing_support::ErrorReportRecorder reports_;
};

TEST_F(PlayerProcessTest, StopThenPlayAtOnce_PlaysEveryTime) {
    Open();
    for (int round = 0; round < 20; ++round) {
        ASSERT_EQ(PlayFrom(kStarts[0]), 0u) << "round " << round;
        ASSERT_EQ(Send(device_, MCI_STOP, MCI_WAIT), 0u);
        ASSERT_EQ(Play(device_), 0u) << "round " << round;
        EXPECT_EQ(Mode(), MCI_MODE_PLAY);
        ASSERT_EQ(Send(device_, MCI_STOP, MCI_WAIT), 0u);
    }
    EXPECT_EQ(ReportTexts(), std::vector<std::string>{});
}

TEST_F(PlayerProcessTest, HundredsOfQuickMixedPresses_NeverFail) {
    FailedRequests failed;
    std::mt19937 random(19);
    std::discrete_distribution<int> keys({30, 25, 25, 20});
    size_t mostPlayers = 0;
    for (int press = 0; press < 300; ++press) {
        Press(static_cast<Key>(keys(random)));
        mostPlayers = std::max(mostPlayers, RunningPlayers().size());
    }
    EXPECT_EQ(failed.texts, std::vector<std::string>{});
    EXPECT_EQ(ReportTexts(), std::vector<std::string>{});
    EXPECT_EQ(mostPlayers, 1u);

    // And the drive still plays.
    Press(Key::Stop);
    Press(Key::Play);
    Open();
    EXPECT_EQ(Mode(), MCI_MODE_PLAY);
    const int now = Position();
    EXPECT_TRUE(WaitForPosition(now + 5));
}

TEST_F(PlayerProcessTest, StoppedPlayer_IsReportedOnceAskedOnceAtEachKeyAndReplacedByTheNextPlay) {
    const pid_t stopped = PlayAndStopThePlayer();
    ASSERT_NE(stopped, 0);

    // Each key asks the stopped player again, and waits for it once; looks at
    // the drive between the keys do not ask it (each press once waited 10 to
    // 25 s).
    MissedAnswers missed;
    Press(Key::Pause);
    EXPECT_EQ(missed.Count(), 1);
    for (int look = 0; look < 3; ++look) platform::ReadCdStatus('f');
    EXPECT_EQ(missed.Count(), 1) << "a look at the drive asked the silent player";
    Press(Key::Next);
    EXPECT_EQ(missed.Count(), 2);
    EXPECT_EQ(ReportTexts(), std::vector<std::string>{"The CD player does not answer."});

    Press(Key::Play);
    EXPECT_EQ(missed.Count(), 3);
    EXPECT_TRUE(WaitUntil([&] { return !IsRunning(stopped); }));
    const pid_t replacement = OnlyPlayer();
    EXPECT_NE(replacement, 0);
    EXPECT_NE(replacement, stopped);
    Open();
    EXPECT_EQ(Mode(), MCI_MODE_PLAY);
    const int now = Position();
    EXPECT_TRUE(WaitForPosition(now + 5));
    EXPECT_EQ(ReportTexts().size(), 1u) << "reported once";
}

TEST_F(PlayerProcessTest, ContinuedPlayer_IsAskedAtTheNextKeyAndKept) {
    const pid_t player = PlayAndStopThePlayer();
    ASSERT_NE(player, 0);
    MissedAnswers missed;
    platform::ReadCdStatus('f');
    ASSERT_EQ(missed.Count(), 1);
    ASSERT_EQ(kill(player, SIGCONT), 0);

    // Marked silent, it is not asked by looks at the drive, but the next key
    // asks it, it answers, and it is asked as before from then on.
    EXPECT_EQ(platform::ReadCdStatus('f').mode, platform::CdStatus::Mode::Stopped);
    Press(Key::Pause);
    Open();
    EXPECT_EQ(Mode(), MCI_MODE_PAUSE);
    EXPECT_EQ(OnlyPlayer(), player);
    EXPECT_EQ(missed.Count(), 1);
    EXPECT_EQ(ReportTexts(), std::vector<std::string>{"The CD player does not answer."});
}

// Shows each report as the desktop's box would: with the event loop running,
// whose handlers (a media-control read) look at the drive.
class ReadingReportSink : public platform::ErrorReportSink {
public:
    ReadingReportSink() { platform::SetErrorReportSink(this); }
    ~ReadingReportSink() override { platform::SetErrorReportSink(nullptr); }

    void Show(const std::string&, const std::string& text) override {
        texts.push_back(text);
        // Asked from another thread first: a lock still held here would hang
        // the read below for good.
        const auto counted = std::make_shared<std::atomic<bool>>(false);
        std::thread([counted] {
            platform::OpenMciDeviceCount();
            *counted = true;
        }).detach();
        tableFree = WaitUntil([&] { return counted->load(); });
        if (tableFree) readMode = platform::ReadCdStatus('f').mode;
    }

    std::vector<std::string> texts;
    bool tableFree = false;
    std::optional<platform::CdStatus::Mode> readMode;
};

TEST_F(PlayerProcessTest, StoppedPlayersReport_IsShownWithTheDriveFreeToRead) {
    const pid_t stopped = PlayAndStopThePlayer();
    ASSERT_NE(stopped, 0);
    ReadingReportSink box;
    Press(Key::Play);
    EXPECT_EQ(box.texts, std::vector<std::string>{"The CD player does not answer."});
    EXPECT_TRUE(box.tableFree) << "the box was shown with the device table locked";
    EXPECT_TRUE(box.readMode.has_value());
}

TEST_F(PlayerProcessTest, StoppedPlayer_IsEndedByStop) {
    const pid_t stopped = PlayAndStopThePlayer();
    ASSERT_NE(stopped, 0);
    Press(Key::Stop);
    EXPECT_TRUE(WaitUntil([&] { return !IsRunning(stopped); }));
    EXPECT_EQ(ReportTexts(), std::vector<std::string>{"The CD player does not answer."});
}

TEST_F(PlayerProcessTest, KilledPlayer_LeavesTheDriveStoppedNearWhereItWasAndTheNextPlayPlays) {
    Open();
    ASSERT_EQ(PlayFrom(kStarts[0]), 0u);
    const pid_t killed = OnlyPlayer();
    ASSERT_NE(killed, 0);
    // Past the player's first refresh of the drive's record.
    ASSERT_TRUE(WaitForPosition(150));
    const int before = Position();
    ASSERT_EQ(kill(killed, SIGKILL), 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsRunning(killed); }));

    Reopen();
    EXPECT_EQ(Mode(), MCI_MODE_STOP);
    const int left = Position();
    EXPECT_GT(left, kStarts[0]);
    EXPECT_LE(left, before);
    ASSERT_EQ(Play(device_), 0u);
    EXPECT_EQ(Mode(), MCI_MODE_PLAY);
    EXPECT_NE(OnlyPlayer(), 0);
    EXPECT_EQ(ReportTexts(), std::vector<std::string>{});
}

TEST_F(PlayerProcessTest, Sigterm_EndsThePlayerAfterItWritesThePosition) {
    Open();
    ASSERT_EQ(PlayFrom(kStarts[1]), 0u);
    const pid_t player = OnlyPlayer();
    ASSERT_NE(player, 0);
    ASSERT_TRUE(WaitForPosition(kStarts[1] + 10));
    const int before = Position();
    ASSERT_EQ(kill(player, SIGTERM), 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsRunning(player); })) << "SIGTERM did not end it";

    Reopen();
    EXPECT_EQ(Mode(), MCI_MODE_STOP);
    EXPECT_GE(Position(), before);
    EXPECT_LT(Position(), kLeadOut);
}

// Connects to the drive's player and sends `text`, then nothing more.
int IdleClient(const std::string& text) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(runtime) / "spindo")) {
        if (entry.path().extension() != ".sock") continue;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, entry.path().c_str(), sizeof address.sun_path - 1);
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size()))
            return fd;
        close(fd);
    }
    return -1;
}

TEST_F(PlayerProcessTest, ClientThatSendsNothing_DoesNotStallAnother) {
    Open();
    ASSERT_EQ(PlayFrom(kStarts[1]), 0u);
    const int silent = IdleClient("");
    const int halfLine = IdleClient("sta");
    ASSERT_GE(silent, 0);
    ASSERT_GE(halfLine, 0);

    ASSERT_EQ(Send(device_, MCI_PAUSE, MCI_WAIT), 0u);
    EXPECT_EQ(Mode(), MCI_MODE_PAUSE);
    EXPECT_EQ(ReportTexts(), std::vector<std::string>{});
    close(silent);
    close(halfLine);
}

}  // namespace
