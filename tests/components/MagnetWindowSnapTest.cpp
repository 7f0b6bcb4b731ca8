// Snapping to other forms that carry an active magnet.

#include "MagnetTestSupport.h"

namespace magnet_tests {
namespace {

struct WindowCase {
    const char* name;
    Place other;     // the other magnet form, 200 by 100
    Place released;  // where the user lets go of the 200 by 100 form
    bool glue;
    TGravPriority priority;
    Place expected;
    std::optional<Place> otherMovedTo = std::nullopt;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

// Power 20. The other form sits below, beside or at a corner of the released
// form; a released form at Left 10 also lies within DesktopPower 15 of the
// screen's left edge.
const WindowCase kWindowCases[] = {
    {"TopEdge19BelowPullsDown19", {350, 319}, {300, 200}, false, pVertical, {300, 219}},
    {"TopEdge20BelowStays", {350, 320}, {300, 200}, false, pVertical, {300, 200}},
    {"BottomEdge19AbovePullsUp19", {350, 81}, {300, 200}, false, pVertical, {300, 181}},
    {"TopEdgeOverlapped19PushesDown", {350, 119}, {300, 200}, false, pVertical, {300, 219}},
    {"EdgesMeetingAreLeftAlone", {350, 300}, {300, 200}, false, pVertical, {300, 200}},
    {"OnlyTouchingAlongXDoesNotOverlap", {500, 310}, {300, 200}, false, pVertical, {300, 200}},
    {"OverlapOfOnePixelSnaps", {499, 310}, {300, 200}, false, pVertical, {300, 210}},
    {"RightEdge15ShortOfOtherPullsRight", {515, 250}, {300, 200}, false, pVertical, {315, 200}},
    {"LeftEdge10PastOtherPullsLeft", {90, 250}, {300, 200}, false, pVertical, {290, 200}},
    {"WindowSnapWithoutGlueSuppressesTheDesktop",
     {60, 319},
     {10, 200},
     false,
     pVertical,
     {10, 219}},
    // The desktop snap moves the form that the window snap made touching.
    {"WindowSnapWithGlueIsFollowedByTheDesktop",
     {60, 319},
     {10, 200},
     true,
     pVertical,
     {0, 219},
     Place{50, 319}},
    {"MeetingEdgesLetTheDesktopSnap", {60, 300}, {10, 200}, false, pVertical, {0, 200}},
    {"VerticalFirstAtACorner", {290, 290}, {100, 200}, false, pVertical, {100, 190}},
    {"HorizontalFirstAtACorner", {290, 290}, {100, 200}, false, pHorizontal, {90, 200}},
};

class MagnetWindowSnap : public MagnetTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(MagnetWindowSnap, MoveEndSnapsFlushAgainstAnotherMagnetForm) {
    const WindowCase& c = GetParam();
    MagnetForm other = AddForm("Other", c.other.left, c.other.top);
    MagnetForm f = AddForm("Magnet1", 600, 500, 200, 100, [&](TMagnet& m) {
        m.SetGlue(c.glue);
        m.SetPriority(c.priority);
    });
    DragTo(*f.form, c.released);
    EXPECT_EQ(PlaceOf(*f.form), c.expected);
    EXPECT_EQ(PlaceOf(*other.form), c.otherMovedTo.value_or(c.other));
}

INSTANTIATE_TEST_SUITE_P(Cases, MagnetWindowSnap, ::testing::ValuesIn(kWindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MagnetTest, PowerZeroNeverSnapsToWindows) {
    AddForm("Other", 300, 301);
    MagnetForm f = AddForm("Magnet1", 600, 500, 200, 100, [](TMagnet& m) { m.SetPower(0); });
    DragTo(*f.form, Place{300, 200});
    EXPECT_EQ(PlaceOf(*f.form), (Place{300, 200}));
}

// Forms that are hidden, carry a switched-off magnet, have another parent or
// are the magnet's own are not snapped to.
TEST_F(MagnetTest, WalkSkipsFormsThatDoNotAttract) {
    struct {
        const char* name;
        std::function<void(MagnetForm&)> spoil;
    } const cases[] = {
        {"hidden", [](MagnetForm& o) { o.form->Hide(); }},
        {"inactive", [](MagnetForm& o) { o.magnet->SetActive(false); }},
        {"parented", [this](MagnetForm& o) { o.form->SetParent(NewForm()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MagnetForm other = AddForm("Other", 300, 310);
        MagnetForm f = AddForm("Magnet1", 600, 500);
        c.spoil(other);
        DragTo(*f.form, Place{300, 200});
        EXPECT_EQ(PlaceOf(*f.form), (Place{300, 200}));
        Release(f.form);
        Release(other.form);
    }
}

// The walk goes through the components of every component once the magnet
// has a name: a magnet owned by a form that the application does not own
// directly is found too.
TEST_F(MagnetTest, WalkFindsMagnetFormsOwnedByOtherForms) {
    TForm* owner = NewForm();
    auto* other = new TForm(owner);
    other->SetBounds(300, 310, 200, 100);
    (new TMagnet(other))->SetName("Other");
    other->Show();
    MagnetForm f = AddForm("Magnet1", 600, 500);
    DragTo(*f.form, Place{300, 200});
    EXPECT_EQ(PlaceOf(*f.form), (Place{300, 210}));
}

// The class name decides, as in the component library: a component of another
// class is no magnet even where it derives from TMagnet.
TEST_F(MagnetTest, WalkCountsOnlyComponentsOfTheMagnetsOwnClassName) {
    class TRenamedMagnet : public TMagnet {
    public:
        using TMagnet::TMagnet;
        std::string ClassName() const override { return "TRenamedMagnet"; }
    };
    TForm* other = NewForm();
    other->SetBounds(300, 310, 200, 100);
    (new TRenamedMagnet(other))->SetName("Other");
    other->Show();
    MagnetForm f = AddForm("Magnet1", 600, 500);
    DragTo(*f.form, Place{300, 200});
    EXPECT_EQ(PlaceOf(*f.form), (Place{300, 200}));
}

}  // namespace
}  // namespace magnet_tests
