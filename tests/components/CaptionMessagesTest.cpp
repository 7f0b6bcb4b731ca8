// The caption bar's window procedure: activation, frame painting and its
// clipping, the window's destruction, MDI children's system commands and the
// repaint that Loaded posts.

#include "CaptionTestSupport.h"
#include "platform/vcl/ScreenObject.h"

namespace caption_tests {
namespace {

using CaptionMessagesTest = CaptionTest;

// The begin colours of the default inactive and active gradients. Comparing the bar's first pixel
// with them tells which state was painted last.
constexpr COLORREF kGray = RGB(128, 128, 128);
constexpr COLORREF kNavy = RGB(0, 0, 128);

// The bar's first pixel: band 0 of the gradient, the begin colour.
COLORREF BarStart(HWND window) { return WindowPixel(window, 3, 10); }

TEST_F(CaptionMessagesTest, NcActivateZero_IsNotPassedOnPaintsInactiveAndAnswersOne) {
    auto form = MakeForm(bsSingle, {});
    // The log is put on the window before the bar, here and in the tests that follow. The bar's
    // procedure is then in front, and the log sees only the messages it passes on.
    MessageLog behind(form->Handle());
    new RUduzUvorazu(form.get());
    FillWindow(form->Handle(), RECT{0, 0, 106, 30}, RGB(1, 2, 3));

    EXPECT_EQ(SendMessageA(form->Handle(), WM_NCACTIVATE, 0, 0), 1);
    EXPECT_EQ(behind.Count(WM_NCACTIVATE), 0);
    EXPECT_EQ(BarStart(form->Handle()), kGray);
}

TEST_F(CaptionMessagesTest, NcActivateNonZero_IsPassedOnFirstThenPaintsActive) {
    auto form = MakeForm(bsSingle, {});
    MessageLog behind(form->Handle());
    new RUduzUvorazu(form.get());
    // Leaves the bar gray first. Without this the pixel sampled below would not show whether the
    // active paint came before or after the message was passed on.
    SendMessageA(form->Handle(), WM_NCACTIVATE, 0, 0);
    COLORREF barWhenPassedOn = 0;
    behind.onMessage = [&](TMessage& m) {
        // Sampled in the middle of the SendMessageA call, while the procedure behind the bar has
        // the message. Gray here and navy after the call prove the order.
        if (m.Msg == WM_NCACTIVATE) barWhenPassedOn = BarStart(form->Handle());
        return false;
    };

    EXPECT_EQ(SendMessageA(form->Handle(), WM_NCACTIVATE, 1, 0), 1);
    EXPECT_EQ(behind.Count(WM_NCACTIVATE), 1);
    EXPECT_EQ(barWhenPassedOn, kGray);
    EXPECT_EQ(BarStart(form->Handle()), kNavy);
}

TEST_F(CaptionMessagesTest, Activate_PaintsByTheLowWordThenPassesOn) {
    auto form = MakeForm(bsSingle, {});
    MessageLog behind(form->Handle());
    new RUduzUvorazu(form.get());
    // The high word is set to 1 on purpose. With WA_INACTIVE the whole parameter is then 0x10000,
    // which is not zero, so code that tested all of it instead of the low word would paint the bar
    // active.
    SendMessageA(form->Handle(), WM_ACTIVATE, MAKELONG(WA_CLICKACTIVE, 1), 0);
    EXPECT_EQ(BarStart(form->Handle()), kNavy);
    SendMessageA(form->Handle(), WM_ACTIVATE, MAKELONG(WA_INACTIVE, 1), 0);
    EXPECT_EQ(BarStart(form->Handle()), kGray);
    EXPECT_EQ(behind.Count(WM_ACTIVATE), 2);
}

// What the procedure behind the bar receives with WM_NCPAINT, copied while it
// is still alive.
class PassedRegion {
public:
    // CombineRgn needs an existing region as its destination, so an empty one is made up front.
    // The handler holds a pointer to this object, so no message may reach the log once the object
    // is gone.
    explicit PassedRegion(MessageLog& log) : copy_(CreateRectRgn(0, 0, 0, 0)) {
        log.onMessage = [this](TMessage& m) {
            if (m.Msg != WM_NCPAINT) return false;
            ++received;
            // The copy also checks what was passed. The value 1, which stands for the whole window
            // in WM_NCPAINT, is no region handle; if it were handed on unchanged, CombineRgn would
            // fail and copied would stay false.
            copied =
                CombineRgn(copy_, reinterpret_cast<HRGN>(m.WParam), nullptr, RGN_COPY) != ERROR;
            return false;
        };
    }
    ~PassedRegion() { DeleteObject(copy_); }
    // The handle stays owned by this object and must not be deleted by the caller.
    HRGN Region() const { return copy_; }

    int received = 0;
    bool copied = false;

private:
    HRGN copy_;
};

// The window's rectangle less the bar, in screen coordinates.
HRGN WindowLessBar(const RECT& window, const RECT& bar) {
    // The caller owns the returned region and has to delete it.
    HRGN region = CreateRectRgnIndirect(&window);
    // The bar's rectangle is relative to the window, so it is shifted by the window's top-left
    // corner before being cut out.
    HRGN barRegion = CreateRectRgn(window.left + bar.left, window.top + bar.top,
                                   window.left + bar.right, window.top + bar.bottom);
    CombineRgn(region, region, barRegion, RGN_DIFF);
    DeleteObject(barRegion);
    return region;
}

TEST_F(CaptionMessagesTest, NcPaintWholeWindow_PassesOnTheWindowLessTheBarInScreenCoordinates) {
    auto form = MakeForm(bsSingle, {});
    MessageLog behind(form->Handle());
    PassedRegion passed(behind);
    auto* caption = new TestCaption(form.get());
    // Counted once the copy region and the caption exist, so that what they hold is part of the
    // baseline. Only handles left over from the paint can make the second count differ, as the
    // expected region is deleted before it.
    const std::size_t handles = platform::LiveGdiHandles();

    // A parameter of 1 asks for the whole window, so there is no incoming region and the bar has
    // to build the one it passes on.
    SendMessageA(form->Handle(), WM_NCPAINT, 1, 0);
    ASSERT_EQ(passed.received, 1);
    ASSERT_TRUE(passed.copied);
    RECT window;
    GetWindowRect(form->Handle(), &window);
    HRGN expected = WindowLessBar(window, caption->CaptionRect);
    EXPECT_TRUE(EqualRgn(passed.Region(), expected));
    DeleteObject(expected);
    EXPECT_EQ(platform::LiveGdiHandles(), handles) << "the passed region and the DC are released";
}

TEST_F(CaptionMessagesTest, NcPaintWithARegion_PassesItOnLessTheBarAndKeepsIt) {
    auto form = MakeForm(bsSingle, {});
    MessageLog behind(form->Handle());
    PassedRegion passed(behind);
    auto* caption = new TestCaption(form.get());
    RECT window;
    GetWindowRect(form->Handle(), &window);
    // The top-left quarter of the window, bar included.
    HRGN update = CreateRectRgn(window.left, window.top, window.left + 50, window.top + 30);

    SendMessageA(form->Handle(), WM_NCPAINT, reinterpret_cast<WPARAM>(update), 0);
    ASSERT_TRUE(passed.copied);
    HRGN expected = WindowLessBar(window, caption->CaptionRect);
    // Expected is the part of the update region outside the bar. Relative to the window, (10, 10)
    // is dropped as it lies in the bar, (10, 25) stays, and (60, 25) is dropped as it lies outside
    // the update region.
    CombineRgn(expected, expected, update, RGN_AND);
    EXPECT_TRUE(EqualRgn(passed.Region(), expected));
    RECT box;
    // GetRgnBox returns ERROR for a handle that is no longer a region. The update region belongs
    // to the sender, so it must still be usable after the message.
    EXPECT_NE(GetRgnBox(update, &box), ERROR) << "the region that came in is not deleted";
    DeleteObject(expected);
    DeleteObject(update);
}

TEST_F(CaptionMessagesTest, NcPaint_PlatformFramePaintingLeavesTheBarAlone) {
    auto form = MakeForm(bsSingle, {});
    form->SetCaption("Caption");
    auto* caption = new TestCaption(form.get());
    // One band makes the bar a single colour. Both begin colours are set alike, so the result does
    // not depend on whether the form is active after Show.
    caption->SetNumColors(1);
    caption->SetActiveBeginColor(RGB(10, 200, 30));
    caption->SetInactiveBeginColor(RGB(10, 200, 30));
    form->Show();
    SendMessageA(form->Handle(), WM_NCPAINT, 1, 0);
    const RECT bar = caption->CaptionRect;
    // The bar's right end carries no text, only the gradient; the frame
    // around it is the platform's.
    EXPECT_EQ(WindowPixel(form->Handle(), bar.right - 1, bar.top), RGB(10, 200, 30));
    EXPECT_EQ(WindowPixel(form->Handle(), bar.right - 1, bar.bottom - 1), RGB(10, 200, 30));
    EXPECT_NE(WindowPixel(form->Handle(), 0, 0), RGB(10, 200, 30));
}

TEST_F(CaptionMessagesTest, Destroy_FreesTheFourButtonsBeforePassingOn) {
    auto form = MakeForm(bsSingle, {biSystemMenu, biMinimize, biMaximize});
    MessageLog behind(form->Handle());
    // Starts at -1 so that a WM_DESTROY that is never passed on cannot be taken for a form without
    // controls.
    int controlsWhenPassedOn = -1;
    behind.onMessage = [&](TMessage& m) {
        if (m.Msg == WM_DESTROY) controlsWhenPassedOn = form->ControlCount();
        return false;
    };
    auto* caption = new TestCaption(form.get());
    // The caption owns all four buttons as components, the hidden help button included, while the
    // form's ControlCount shows them as its controls. Both counts have to drop to zero.
    ASSERT_EQ(caption->ComponentCount(), 4);

    // Only the window is destroyed; the form and the caption live on. The button pointers must
    // therefore be null afterwards, since the caption can still be used.
    DestroyWindow(form->Handle());
    EXPECT_EQ(controlsWhenPassedOn, 0);
    EXPECT_EQ(caption->ComponentCount(), 0);
    EXPECT_EQ(caption->CloseButton, nullptr);
    EXPECT_EQ(caption->HelpButton, nullptr);
}

TEST_F(CaptionMessagesTest, FormDestruction_GoesWindowFirstThenTheBar) {
    auto form = MakeForm(bsSingle, {biSystemMenu, biMinimize});
    new TestCaption(form.get());
    form->Show();
    // Here the form object itself goes, taking the window and the bar with it. Buttons freed with
    // the window must not be freed again with the bar, and nothing may be reported on the way.
    form.reset();
    EXPECT_TRUE(reports.reports.empty());
}

// The two flags describe the WS_SYSMENU style bit at two moments: when the procedure behind the
// bar receives the command, and after the command is done.
struct SysCommandCase {
    const char* name;
    TFormStyle formStyle;
    std::vector<WPARAM> before;  // commands that bring the window to its state
    WPARAM command;
    bool sysMenuWhenPassedOn;
    bool sysMenuAfterwards;
};

// Test parameters print as their names.
void PrintTo(const SysCommandCase& c, std::ostream* out) { *out << c.name; }

// Afterwards an MDI child has the bit only if it ended up maximized. Maximized, then minimized,
// then restored, it is maximized again and keeps it; minimized from normal and restored, it has
// the bit during the command but loses it at the end. A normal form never gets it, even when
// maximized.
const SysCommandCase kSysCommandCases[] = {
    {"maximize", fsMDIChild, {}, SC_MAXIMIZE, true, true},
    {"minimize while maximized", fsMDIChild, {SC_MAXIMIZE}, SC_MINIMIZE, true, false},
    {"minimize while normal", fsMDIChild, {}, SC_MINIMIZE, false, false},
    {"restore while minimized", fsMDIChild, {SC_MINIMIZE}, SC_RESTORE, true, false},
    {"restore to maximized", fsMDIChild, {SC_MAXIMIZE, SC_MINIMIZE}, SC_RESTORE, true, true},
    {"restore while maximized", fsMDIChild, {SC_MAXIMIZE}, SC_RESTORE, true, false},
    {"maximize a normal form", fsNormal, {}, SC_MAXIMIZE, false, false},
};

class CaptionSysCommandTest : public CaptionTest,
                              public ::testing::WithParamInterface<SysCommandCase> {};

TEST_P(CaptionSysCommandTest, MdiChildCarriesSysMenuOnlyWhileMaximized) {
    const SysCommandCase& c = GetParam();
    auto form = MakeForm(bsSizeable, {biSystemMenu, biMinimize, biMaximize}, 200, 100);
    form->SetFormStyle(c.formStyle);
    HWND window = form->Handle();
    MessageLog behind(window);
    auto* caption = new TestCaption(form.get());
    // The style saved by the caption still has the bit the form was created with, although the
    // window itself does not carry it while normal.
    ASSERT_TRUE(caption->SavedStyle & WS_SYSMENU);
    form->Show();
    // Sent before the handler below is set, so these commands bring the window to its state
    // without touching the recorded flag.
    for (WPARAM command : c.before) SendMessageA(window, WM_SYSCOMMAND, command, 0);

    bool sysMenuWhenPassedOn = false;
    behind.onMessage = [&](TMessage& m) {
        if (m.Msg == WM_SYSCOMMAND)
            sysMenuWhenPassedOn = (GetWindowLongA(window, GWL_STYLE) & WS_SYSMENU) != 0;
        return false;
    };
    SendMessageA(window, WM_SYSCOMMAND, c.command, 0);
    EXPECT_EQ(sysMenuWhenPassedOn, c.sysMenuWhenPassedOn);
    EXPECT_EQ((GetWindowLongA(window, GWL_STYLE) & WS_SYSMENU) != 0, c.sysMenuAfterwards);
}

INSTANTIATE_TEST_SUITE_P(Commands, CaptionSysCommandTest, ::testing::ValuesIn(kSysCommandCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // The case names contain spaces, which the framework does not accept
                             // in test names: "restore while minimized" becomes
                             // "restore_while_minimized". The cast is needed because isalnum is
                             // undefined for negative char values.
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST_F(CaptionMessagesTest, Loaded_OnAnOwnerThatIsNoMdiChildPostsNothing) {
    auto form = MakeForm(bsSingle, {});
    auto* caption = new RUduzUvorazu(form.get());
    // Here the log is added after the caption and sits in front of it, so it sees each message
    // that arrives at the window, passed on or not.
    MessageLog log(form->Handle());
    caption->Loaded();
    // Loaded only posts its repaint, so the queue has to be emptied before a count of zero means
    // anything.
    DeliverPostedMessages();
    EXPECT_EQ(log.Count(WM_NCPAINT), 0);
}

struct LoadedCase {
    const char* name;
    bool mdiParent;
    bool childMaximized;
    // The parent is repainted only if there is an MDI parent and the child is maximized; either
    // one alone gives 0. The child itself is repainted once in every case.
    int parentRepaints;
};

TEST_F(CaptionMessagesTest, Loaded_OnAnMdiChildRepaintsItAndTheParentWhenBarsAreShared) {
    const LoadedCase cases[] = {
        {"parent and a maximized child", true, true, 1},
        {"parent and a normal child", true, false, 0},
        {"maximized child without parent", false, true, 0},
    };
    for (const LoadedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both forms live for one round only, so a parent from an earlier case is gone before the
        // case without one begins.
        auto parent = MakeForm(bsSizeable, {biSystemMenu});
        parent->SetFormStyle(c.mdiParent ? fsMDIForm : fsNormal);
        auto child = MakeForm(bsSizeable, {biSystemMenu, biMaximize});
        child->SetFormStyle(fsMDIChild);
        if (c.childMaximized) ShowWindow(child->Handle(), SW_SHOWMAXIMIZED);
        auto* caption = new RUduzUvorazu(child.get());
        // Both logs go on after the windows are set up, so messages caused by the style changes
        // and by maximizing are not counted.
        MessageLog parentLog(parent->Handle());
        MessageLog childLog(child->Handle());
        caption->Loaded();
        DeliverPostedMessages();
        EXPECT_EQ(parentLog.Count(WM_NCPAINT), c.parentRepaints);
        EXPECT_EQ(childLog.Count(WM_NCPAINT), 1);
    }
}

TEST_F(CaptionMessagesTest, IsFormActive_FollowsTheActiveWindow) {
    auto form = MakeForm(bsSingle, {});
    auto other = MakeForm(bsSingle, {});
    auto* caption = new TestCaption(form.get());
    form->Show();
    // Activated explicitly, so the check does not depend on whether Show also activates the
    // window.
    SetActiveWindow(form->Handle());
    EXPECT_TRUE(caption->IsFormActive());
    other->Show();
    SetActiveWindow(other->Handle());
    EXPECT_FALSE(caption->IsFormActive());
}

TEST_F(CaptionMessagesTest, IsFormActive_MdiChildIsActiveWhileItsActiveParentShowsIt) {
    TForm* mainForm = nullptr;
    Application->CreateForm(mainForm);
    // The test relies on this form being the application's main form, which holds only if no main
    // form was set before it was created.
    ASSERT_EQ(Application->MainForm(), mainForm);
    mainForm->SetFormStyle(fsMDIForm);
    auto child = MakeForm(bsSizeable, {biSystemMenu});
    child->SetFormStyle(fsMDIChild);
    auto* caption = new TestCaption(child.get());
    child->Show();
    mainForm->Show();
    SetActiveWindow(mainForm->Handle());
    EXPECT_EQ(mainForm->ActiveMDIChild(), child.get());
    EXPECT_TRUE(caption->IsFormActive());

    // The main form stays the active window; only the child's style changes. The answer must turn
    // false for that reason alone.
    child->SetFormStyle(fsNormal);
    EXPECT_FALSE(caption->IsFormActive()) << "a form that is no MDI child is not the parent's";
    // No smart pointer holds the main form, so it is deleted by hand. The child goes after it, at
    // the end of the scope.
    delete mainForm;
}

}  // namespace
}  // namespace caption_tests
