// Glue: the leader of a move drags the magnet forms that touched it along.

#include "MagnetTestSupport.h"

namespace magnet_tests {
namespace {

struct GlueCase {
    const char* name;
    bool leaderGlue;
    bool leaderActive;
    bool followerGlue;
    bool followerActive;
    // Where each form ends after the leader was dragged by (-2, +1), then on
    // to (-5, +3): the leader, the form under it, the form under that one, the
    // form to its right and a form that touches none of them.
    Place leader, under, underUnder, right, apart;
};

void PrintTo(const GlueCase& c, std::ostream* os) { *os << c.name; }

const GlueCase kGlueCases[] = {
    {"TouchingFormsFollowOnceEach",
     true,
     true,
     false,
     true,  //
     {295, 203},
     {295, 303},
     {300, 400},
     {495, 203},
     {700, 550}},
    {"FollowerWithGlueDragsWhatTouchesIt",
     true,
     true,
     true,
     true,  //
     {295, 203},
     {295, 303},
     {295, 403},
     {495, 203},
     {700, 550}},
    {"InactiveFollowerIsNotDragged",
     true,
     true,
     true,
     false,  //
     {295, 203},
     {300, 300},
     {300, 400},
     {495, 203},
     {700, 550}},
    {"InactiveLeaderStillDrags",
     true,
     false,
     false,
     true,  //
     {295, 203},
     {295, 303},
     {300, 400},
     {495, 203},
     {700, 550}},
    // Alone, and at the end it snaps back against its neighbours.
    {"LeaderWithoutGlueMovesAlone",
     false,
     true,
     true,
     true,  //
     {300, 200},
     {300, 300},
     {300, 400},
     {500, 200},
     {700, 550}},
};

class MagnetGlue : public MagnetTest, public ::testing::WithParamInterface<GlueCase> {};

TEST_P(MagnetGlue, LeaderDragsTouchingMagnetForms) {
    const GlueCase& c = GetParam();
    MagnetForm leader = AddForm("Leader", 300, 200, 200, 100, [&](TMagnet& m) {
        m.SetGlue(c.leaderGlue);
        m.SetActive(c.leaderActive);
    });
    MagnetForm under = AddForm("Under", 300, 300, 200, 100, [&](TMagnet& m) {
        m.SetGlue(c.followerGlue);
        m.SetActive(c.followerActive);
    });
    MagnetForm underUnder = AddForm("UnderUnder", 300, 400);
    MagnetForm right = AddForm("Right", 500, 200);
    MagnetForm apart = AddForm("Apart", 700, 550);

    Drag(*leader.form, {POINT{-2, 1}, POINT{-5, 3}});

    EXPECT_EQ(PlaceOf(*leader.form), c.leader);
    EXPECT_EQ(PlaceOf(*under.form), c.under);
    EXPECT_EQ(PlaceOf(*underUnder.form), c.underUnder);
    EXPECT_EQ(PlaceOf(*right.form), c.right);
    EXPECT_EQ(PlaceOf(*apart.form), c.apart);
    EXPECT_EQ(GetCapture(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, MagnetGlue, ::testing::ValuesIn(kGlueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Moved by code with no capture held, the form takes the capture for the move
// and so leads it; the capture is given back afterwards.
TEST_F(MagnetTest, CodeMoveLeadsTheGlueMoveAndGivesTheCaptureBack) {
    MagnetForm leader = AddForm("Leader", 300, 200, 200, 100, [](TMagnet& m) { m.SetGlue(true); });
    MagnetForm under = AddForm("Under", 300, 300);
    leader.form->SetLeft(296);
    leader.form->SetTop(190);
    EXPECT_EQ(PlaceOf(*under.form), (Place{296, 290}));
    EXPECT_EQ(GetCapture(), nullptr);
}

// A form that another window holds the capture for is moved as a follower:
// the offsets stay as the leader set them.
TEST_F(MagnetTest, FormMovedWhileAnotherHoldsTheCaptureDoesNotLead) {
    MagnetForm other = AddForm("Other", 600, 500, 200, 100, [](TMagnet& m) { m.SetGlue(true); });
    MagnetForm leader = AddForm("Leader", 300, 200, 200, 100, [](TMagnet& m) { m.SetGlue(true); });
    MagnetForm under = AddForm("Under", 300, 300);
    Drag(*other.form, {POINT{-4, -4}});  // leads a move by (-4, -4) that touches nothing
    SetCapture(other.form->Handle());
    leader.form->SetLeft(290);
    ReleaseCapture();
    // Moved by the other form's offsets, not by the leader's own (-10, 0).
    EXPECT_EQ(PlaceOf(*under.form), (Place{296, 296}));
}

}  // namespace
}  // namespace magnet_tests
