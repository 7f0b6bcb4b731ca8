/*
 * Tests when a form counts as activated, how its frame buttons behave and how closing the main
 * form ends the event loop. The fixture holds two forms whose OnActivate handlers append to one
 * shared log, so the order of activations across both can be compared as a string. Clicks on the
 * frame go to the native Qt widget at positions taken from the computed frame layout. The last
 * test reads pixels of the window's surface to check how a thin panel is drawn.
 */
#include <QTest>
#include <QTimer>

#include "platform/vcl/ExtCtrls.h"
#include "platform/window/FrameGeometry.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/WindowLayer.h"
#include "platform/window/WindowSurface.h"
#include "support/WindowTestSupport.h"

namespace window_tests {
namespace {

class FormActivationTest : public WindowTest {
protected:
    FormActivationTest() : panel(MakeForm(100, 80)), dialog(MakeForm(300, 80)) {
        panel->SetOnActivate([this](TObject*) { log += "panel "; });
        dialog->SetOnActivate([this](TObject*) { log += "dialog "; });
    }

    std::unique_ptr<TForm> panel;
    std::unique_ptr<TForm> dialog;
    std::string log;  // the forms whose OnActivate ran, in order
};

TEST_F(FormActivationTest, OnActivateRunsEachTimeTheFormBecomesTheActiveForm) {
    panel->Show();
    dialog->Show();
    SetActiveWindow(panel->Handle());
    // The panel is active already, so this second call adds nothing to the log. The final "dialog
    // dialog" comes from the activation below and from showing the dialog again after Hide, which
    // itself logs no form.
    SetActiveWindow(panel->Handle());
    SetActiveWindow(dialog->Handle());
    dialog->Hide();
    dialog->Show();
    EXPECT_EQ(log, "panel dialog panel dialog dialog ");
}

TEST_F(FormActivationTest, ProgramComingBackFromAnotherApplicationActivatesNoForm) {
    dialog->Show();
    // Reports to the platform layer that the window lost and regained activation. The dialog
    // stayed the program's active form throughout, so no second entry may appear.
    platform::WindowActivated(dialog->Handle(), false);
    platform::WindowActivated(dialog->Handle(), true);
    EXPECT_EQ(log, "dialog ");
}

// The settings dialog's frame: a close box and a minimize box, no maximizing.
TEST_F(FormActivationTest, CloseAndMinimizeBoxesOfASystemMenuAndMinimizeFrameWork) {
    dialog->SetBorderIcons({biSystemMenu, biMinimize});
    dialog->Show();
    int closes = 0;
    dialog->SetOnClose([&](TObject*, TCloseAction&) { ++closes; });
    const platform::FrameLayout layout =
        LayoutFor(dialog->Handle(), dialog->Width(), dialog->Height());
    EXPECT_TRUE(layout.minimizeEnabled);
    EXPECT_FALSE(layout.maximizeEnabled);
    const auto centre = [](const RECT& r) {
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    QWidget* native = platform::NativeWindowOf(dialog->Handle());
    // The layout gives the maximize box a rectangle although it is disabled, so the click lands on
    // it and must have no effect.
    QTest::mouseClick(native, Qt::LeftButton, Qt::NoModifier, centre(layout.maximizeBox));
    EXPECT_FALSE(IsZoomed(dialog->Handle()));
    QTest::mouseClick(native, Qt::LeftButton, Qt::NoModifier, centre(layout.minimizeBox));
    EXPECT_TRUE(IsIconic(dialog->Handle()));
    // The click before left the dialog minimized. It is brought back so that the close box can be
    // clicked where the layout has it.
    ShowWindow(dialog->Handle(), SW_RESTORE);
    QTest::mouseClick(native, Qt::LeftButton, Qt::NoModifier, centre(layout.closeBox));
    EXPECT_EQ(closes, 1);
    // The handler leaves the close action as it got it, and the form ends up hidden.
    EXPECT_FALSE(dialog->Visible());
}

TEST_F(FormActivationTest, ClosingTheMainFormEndsTheLoopOnceWhileAnotherFormIsShown) {
    TForm* main = nullptr;
    TForm* other = nullptr;
    Application->CreateForm(main);
    Application->CreateForm(other);
    int mainCloses = 0, otherCloses = 0;
    main->SetOnClose([&](TObject*, TCloseAction&) { ++mainCloses; });
    other->SetOnClose([&](TObject*, TCloseAction&) { ++otherCloses; });
    main->Show();
    other->Show();
    // A zero timer fires once exec() is running, so the close meets a live loop that it can end.
    QTimer::singleShot(0, [&] { main->Close(); });
    // A loop that went on. The timer ends with the test: fired later, the exit
    // would make every event loop of the tests that follow return at once.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    // Exit code 1 tells a loop that ran into the 5-second limit from one ended by the close, which
    // returns 0.
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    giveUp.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(mainCloses, 1);
    EXPECT_EQ(otherCloses, 0);
    EXPECT_TRUE(other->Visible());
    delete other;
    delete main;
}

TEST_F(FormActivationTest, SeparatorPanelIsALitLineOverAShadedOne) {
    auto* rule = new TPanel(dialog.get());
    rule->SetBounds(8, 20, 120, 3);
    rule->SetParent(dialog.get());
    dialog->Show();
    UpdateWindow(dialog->Handle());
    POINT origin{rule->Left(), rule->Top()};
    ClientToScreen(dialog->Handle(), &origin);
    const QImage& surface = platform::WindowImage(dialog->Handle());
    // The surface includes the window's frame, so the panel's position goes to screen coordinates
    // and then has the window's corner taken off. The 60 is the middle of the 120-pixel-wide
    // panel, away from its ends.
    const int x = origin.x - dialog->Left() + 60, y = origin.y - dialog->Top();
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(surface.pixel(x, y), palette.color(QPalette::Light).rgb());
    // The panel is 3 pixels high, so just one row of plain face colour is left between the light
    // line and the dark one.
    EXPECT_EQ(surface.pixel(x, y + 1), palette.color(QPalette::Button).rgb());
    EXPECT_EQ(surface.pixel(x, y + 2), palette.color(QPalette::Dark).rgb());
}

}  // namespace
}  // namespace window_tests
