#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "cdplayer/link/PlayerMessages.h"
#include "support/TempHome.h"

namespace {

using cdplayer::PlayerMode;
using cdplayer::PlayerRequest;
using Kind = PlayerRequest::Kind;

TEST(PlayerMessagesTest, RequestsSurviveTheirLine) {
    const PlayerRequest requests[] = {
        {Kind::State, 0, 0},  {Kind::Look, 0, 0}, {Kind::Play, 150, 33000}, {Kind::Pause, 0, 0},
        {Kind::Resume, 0, 0}, {Kind::Stop, 0, 0}, {Kind::Seek, 4500, 0},
    };
    for (const PlayerRequest& request : requests)
        EXPECT_EQ(cdplayer::ParseRequest(cdplayer::FormatRequest(request)), request)
            << cdplayer::FormatRequest(request);
}

// Numbers must be complete and exactly as many as the request takes: "seek 1x" has a rest after
// its digits, "pause 1" a number too many, and "stop " a space at its end.
TEST(PlayerMessagesTest, LinesThatAreNoRequestAreRejected) {
    for (const char* line :
         {"", "play", "play 1", "play 1 2 3", "seek x", "seek 1x", "pause 1", "eject", "stop "})
        EXPECT_FALSE(cdplayer::ParseRequest(line)) << '"' << line << '"';
}

TEST(PlayerMessagesTest, AnswersKeepStatusAndFaultTexts) {
    const cdplayer::PlayerAnswer answers[] = {
        {cdplayer::PlayerStatus{PlayerMode::Paused, 1234, 2, "frames missed: 3"}, {}},
        {cdplayer::PlayerStatus{PlayerMode::Stopped, 0, 0, ""}, {}},
        {std::nullopt, "The disc is not playing"},
    };
    for (const auto& answer : answers) {
        const auto parsed = cdplayer::ParseAnswer(cdplayer::FormatAnswer(answer));
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->status, answer.status);
        EXPECT_EQ(parsed->refusal, answer.refusal);
    }
    // A fault text cannot break the line apart.
    const auto parsed = cdplayer::ParseAnswer(
        cdplayer::FormatAnswer({cdplayer::PlayerStatus{PlayerMode::Playing, 1, 0, "a\tb\nc"}, {}}));
    // The next line reaches into the optional, so a failed parse has to end the test here.
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->status->fault, "a b c");
    // An empty fault still needs its tab. The line for "playing" lacks it, while "spinning" has it
    // and fails for its unknown mode.
    for (const char* line : {"", "ok", "ok\tplaying\t1\t0", "ok\tspinning\t1\t0\t", "yes\tx"})
        EXPECT_FALSE(cdplayer::ParseAnswer(line)) << '"' << line << '"';
}

TEST(PlayerMessagesTest, RecordIsReplacedWholeAndMissingIsNothing) {
    const auto folder = testing_support::TestHome() / "records";
    std::filesystem::create_directory(folder);
    const auto path = folder / "drive.record";
    EXPECT_FALSE(cdplayer::ReadRecord(path));
    const cdplayer::PlayerStatus status{PlayerMode::Stopped, 777, 0, "cut short"};
    ASSERT_TRUE(cdplayer::WriteRecord(path, status));
    EXPECT_EQ(cdplayer::ReadRecord(path), status);
    // Nothing of the writing is left beside it.
    const std::vector<std::filesystem::path> left{std::filesystem::directory_iterator(folder), {}};
    EXPECT_EQ(left, std::vector<std::filesystem::path>{path});
}

}  // namespace
