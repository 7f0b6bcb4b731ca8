// How the magnet attaches to its form: OnShow, its window procedure in front
// of the form's, the order in which it handles messages, and detaching.

#include "MagnetTestSupport.h"

namespace magnet_tests {
namespace {

WNDPROC ProcedureOf(TForm& form) {
    return reinterpret_cast<WNDPROC>(GetWindowLongA(form.Handle(), GWL_WNDPROC));
}

// A screen point in the middle of the form's client area.
LPARAM ClientPoint(TForm& form) {
    POINT p{10, 10};
    ClientToScreen(form.Handle(), &p);
    return MAKELPARAM(p.x, p.y);
}

// Puts the form near the screen's top-left corner without the magnet seeing a
// move end, then ends a move: a magnet in the chain snaps the form to (0, 0).
void EndMoveNearTheCorner(TForm& form) {
    form.SetBounds(10, 10, form.Width(), form.Height());
    SendMessageA(form.Handle(), WM_EXITSIZEMOVE, 0, 0);
}

class MagnetHook : public MagnetTest {
protected:
    // A form with an OnShow of its own, a form file's Left and Top, not shown.
    MagnetForm BuildForm() {
        TForm* form = NewForm();
        form->SetBounds(400, 300, 200, 100);
        form->SetOnShow([this](TObject* sender) { shownWith.push_back(sender); });
        formProcedure = ProcedureOf(*form);
        auto* magnet = new TMagnet(form);
        magnet->SetName("Magnet1");
        return MagnetForm{form, magnet};
    }
    static void ShowAgain(TForm& form) {
        form.Hide();
        form.Show();
    }

    std::vector<TObject*> shownWith;
    WNDPROC formProcedure = nullptr;
};

TEST_F(MagnetHook, ShowingRunsTheFormsOnShowThenPutsTheMagnetInFront) {
    MagnetForm f = BuildForm();
    EXPECT_EQ(ProcedureOf(*f.form), formProcedure);
    f.form->Show();
    EXPECT_EQ(shownWith, std::vector<TObject*>{f.form});
    const WNDPROC magnetProcedure = ProcedureOf(*f.form);
    EXPECT_NE(magnetProcedure, formProcedure);
    ShowAgain(*f.form);
    EXPECT_EQ(shownWith.size(), 2u);
    EXPECT_EQ(ProcedureOf(*f.form), magnetProcedure);
    EndMoveNearTheCorner(*f.form);
    EXPECT_EQ(PlaceOf(*f.form), (Place{0, 0}));
}

// The end of a move is handled before the procedures behind the magnet see it,
// and the hit-test answer after they have given theirs.
TEST_F(MagnetHook, MagnetActsBeforeThePreviousProcedureAndAdjustsItsHitTestAnswer) {
    MagnetForm f = BuildForm();
    ChainedProcedure& behind = Chain(*f.form);
    f.form->Show();
    HWND window = f.form->Handle();
    platform::StartMoveLoop(window, POINT{420, 305});
    platform::FollowMoveLoop(window, POINT{30, 105});
    behind.messages.clear();
    platform::EndMoveLoop(window);
    EXPECT_EQ(PlaceOf(*f.form), (Place{0, 100}));
    EXPECT_EQ(behind.Only({WM_MOVE, WM_EXITSIZEMOVE}),
              (std::vector<UINT>{WM_MOVE, WM_EXITSIZEMOVE}));

    EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, ClientPoint(*f.form)), HTCAPTION);
    EXPECT_EQ(behind.results.back(), HTCLIENT);
}

TEST_F(MagnetHook, MoveableTurnsTheClientAreaIntoACaptionWhetherActiveOrNot) {
    struct {
        bool moveable;
        bool active;
        bool inClient;
        LRESULT expected;
    } const cases[] = {
        {true, true, true, HTCAPTION},   {true, false, true, HTCAPTION},
        {false, true, true, HTCLIENT},   {true, true, false, HTCAPTION},
        {false, true, false, HTCAPTION},
    };
    MagnetForm f = BuildForm();
    f.form->SetBorderStyle(bsSingle);
    f.form->Show();
    RECT frame;
    GetWindowRect(f.form->Handle(), &frame);
    const LPARAM onCaption = MAKELPARAM(frame.left + 40, frame.top + 8);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.moveable << c.active << c.inClient);
        f.magnet->SetMoveable(c.moveable);
        f.magnet->SetActive(c.active);
        const LPARAM point = c.inClient ? ClientPoint(*f.form) : onCaption;
        EXPECT_EQ(SendMessageA(f.form->Handle(), WM_NCHITTEST, 0, point), c.expected);
    }
}

// Someone put the form's own procedure back, leaving the magnet out: the next
// showing puts the magnet in front again.
TEST_F(MagnetHook, ShowingAgainPutsTheMagnetBackInFrontOfAReplacedProcedure) {
    MagnetForm f = BuildForm();
    f.form->Show();
    SetWindowLongA(f.form->Handle(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(formProcedure));
    EndMoveNearTheCorner(*f.form);
    EXPECT_EQ(PlaceOf(*f.form), (Place{10, 10}));
    ShowAgain(*f.form);
    EXPECT_NE(ProcedureOf(*f.form), formProcedure);
    EndMoveNearTheCorner(*f.form);
    EXPECT_EQ(PlaceOf(*f.form), (Place{0, 0}));
}

// A procedure installed after the magnet passes its messages on to the
// magnet: putting the magnet in front of it again would send every message
// round in a circle. The magnet stays where it is.
TEST_F(MagnetHook, ShowingAgainBehindALaterProcedureThatLeadsToTheMagnetMakesNoLoop) {
    MagnetForm f = BuildForm();
    f.form->Show();
    ChainedProcedure& later = Chain(*f.form);
    ShowAgain(*f.form);
    EXPECT_EQ(ProcedureOf(*f.form), later.Stub());
    later.messages.clear();
    EndMoveNearTheCorner(*f.form);
    EXPECT_EQ(PlaceOf(*f.form), (Place{0, 0}));
    EXPECT_EQ(later.Only({WM_EXITSIZEMOVE}), std::vector<UINT>{WM_EXITSIZEMOVE});
}

TEST_F(MagnetHook, ReleasedMagnetGivesBackTheProcedureAndOnShowItReplaced) {
    MagnetForm f = BuildForm();
    f.form->Show();
    delete f.magnet;
    EXPECT_EQ(ProcedureOf(*f.form), formProcedure);
    ShowAgain(*f.form);
    EXPECT_EQ(shownWith.size(), 2u);
    EXPECT_EQ(ProcedureOf(*f.form), formProcedure);
    EndMoveNearTheCorner(*f.form);
    EXPECT_EQ(PlaceOf(*f.form), (Place{10, 10}));
}

// A later procedure and a later OnShow still call what the magnet installed;
// once the magnet is gone, those pass everything on to what it had replaced.
TEST_F(MagnetHook, ReleasedMagnetBehindLaterHandlersLeavesAPassThrough) {
    MagnetForm f = BuildForm();
    f.form->Show();
    ChainedProcedure& later = Chain(*f.form);
    int laterShows = 0;
    f.form->SetOnShow([previous = f.form->OnShow(), &laterShows](TObject* sender) {
        ++laterShows;
        previous(sender);
    });
    delete f.magnet;

    EXPECT_EQ(ProcedureOf(*f.form), later.Stub());
    EXPECT_EQ(SendMessageA(f.form->Handle(), WM_NCHITTEST, 0, ClientPoint(*f.form)), HTCLIENT);
    EndMoveNearTheCorner(*f.form);
    EXPECT_EQ(PlaceOf(*f.form), (Place{10, 10}));
    ShowAgain(*f.form);
    EXPECT_EQ(laterShows, 1);
    EXPECT_EQ(shownWith.size(), 2u);
    EXPECT_EQ(ProcedureOf(*f.form), later.Stub());
}

// A handler behind the magnet releases it while the magnet passes it a
// message: the magnet's procedure is still running and must stay valid.
TEST_F(MagnetHook, MagnetReleasedWhileItDeliversAMessage) {
    MagnetForm f = BuildForm();
    ChainedProcedure& behind = Chain(*f.form);
    constexpr UINT kRelease = WM_USER + 1;
    behind.onMessage = [&](TMessage& message) {
        if (message.Msg == kRelease) delete f.magnet;
    };
    f.form->Show();
    SendMessageA(f.form->Handle(), kRelease, 0, 0);
    EXPECT_EQ(ProcedureOf(*f.form), behind.Stub());
    EXPECT_EQ(SendMessageA(f.form->Handle(), WM_NCHITTEST, 0, ClientPoint(*f.form)), HTCLIENT);
}

TEST_F(MagnetHook, DesignedMagnetNeitherHooksNorSnaps) {
    TForm* form = NewForm();
    form->SetDesigning(true);
    form->SetBounds(10, 10, 200, 100);
    const WNDPROC own = ProcedureOf(*form);
    auto* magnet = new TMagnet(form);
    EXPECT_TRUE(magnet->ComponentState() & csDesigning);
    EXPECT_FALSE(form->OnShow());
    EXPECT_EQ(PlaceOf(*form), (Place{10, 10}));
    form->Show();
    EXPECT_EQ(ProcedureOf(*form), own);
}

// Not owned by a form, a magnet has nothing to serve; other magnets' walks
// pass over it.
TEST_F(MagnetTest, MagnetWithoutAFormOwnerIsInert) {
    auto* stray = new TMagnet(Application);
    stray->SetName("Stray");
    stray->SetActive(false);
    stray->SetActive(true);
    MagnetForm leader = AddForm("Leader", 300, 200, 200, 100, [](TMagnet& m) { m.SetGlue(true); });
    MagnetForm under = AddForm("Under", 300, 300);
    Drag(*leader.form, {POINT{-5, 3}});
    EXPECT_EQ(PlaceOf(*under.form), (Place{295, 303}));
    delete stray;
}

}  // namespace
}  // namespace magnet_tests
