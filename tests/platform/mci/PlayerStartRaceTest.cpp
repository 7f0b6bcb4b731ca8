// Two programs that use one image's drive at the same moment, the second
// arriving at the worst moments of the first one's play: while the first
// one's record of the disc is written but not yet in its place, and after the
// first has started the drive's player but before it has asked that player to
// play. Both are served by one player, and neither meets an error.

#include "support/DigitalPlaybackFixture.h"
#include "support/ProgramChild.h"

namespace {

using namespace digital_playback;

struct Race {
    const char* name;
    ProgramChild::Hold firstHeld;
    ProgramChild::Requests second;
};

class PlayerStartRace : public DigitalPlaybackTest, public ::testing::WithParamInterface<Race> {};

TEST_P(PlayerStartRace, BothProgramsAreServedByOnePlayer) {
    SetPace(Pace::RealTime);
    ProgramChild first(ProgramChild::Requests::Play, GetParam().firstHeld);
    ASSERT_TRUE(first.WaitUntilHeld()) << first.Failure();

    ProgramChild second(GetParam().second);
    // A second program that waits for the first can only end once the first goes on.
    testing_support::WaitUntil([&] { return second.Ended(); });
    first.GoOn();

    EXPECT_EQ(first.Failure(), "");
    EXPECT_EQ(second.Failure(), "");
    EXPECT_EQ(testing_support::RunningPlayers().size(), 1u);
    Open();
    EXPECT_EQ(Mode(), MCI_MODE_PLAY);
}

using Hold = ProgramChild::Hold;
using Requests = ProgramChild::Requests;

INSTANTIATE_TEST_SUITE_P(Moments, PlayerStartRace,
                         ::testing::Values(Race{"RecordWritten_SecondPlays",
                                                Hold::BeforeItsRecordTakesItsPlace, Requests::Play},
                                           Race{"PlayerListening_SecondReadsTheState",
                                                Hold::WhenItsPlayerListens, Requests::ReadState},
                                           Race{"PlayerListening_SecondPlays",
                                                Hold::WhenItsPlayerListens, Requests::Play}),
                         [](const ::testing::TestParamInfo<Race>& info) {
                             return info.param.name;
                         });

}  // namespace
