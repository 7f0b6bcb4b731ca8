// The main panel's edge docking: Magnet1 as laid out, switched by the docking
// setting, snapping the panel to the desktop less the panels' strips.

#include <gtest/gtest.h>

#include "core/Settings.h"
#include "forms/fSpindo2.h"
#include "platform/window/MoveLoop.h"
#include "platform/window/Screen.h"
#include "support/ErrorReportRecorder.h"
#include "support/QtApplication.h"

namespace {

// The panel's designed density, so that its size stays as laid out, and a
// desktop panel that reserves the bottom 30 pixels.
class DesignDensityScreen : public platform::ScreenBackend {
public:
    SIZE PrimarySize() const override { return SIZE{1024, 768}; }
    int PixelsPerInch() const override { return 120; }
    std::vector<platform::MonitorArea> Monitors() const override {
        return {{RECT{0, 0, 1024, 768}, RECT{0, 0, 1024, 738}}};
    }
};

class PanelDockingTest : public ::testing::Test {
protected:
    PanelDockingTest() {
        testing_support::EnsureQtApplication();
        platform::SetScreenBackend(&screen_);
    }
    ~PanelDockingTest() override {
        delete Form1;
        Form1 = nullptr;
        platform::SetScreenBackend(nullptr);
    }

    void CreatePanel(bool docking) {
        TUstawienia settings{};
        settings.DockMainPanelToDesktopBorders = docking;
        SaveSettings(RegistryKey, settings);
        Application->CreateForm(Form1);
    }

    // The user drags the caption and lets go with the panel at (left, top).
    static void DragPanelTo(int left, int top) {
        HWND window = Form1->Handle();
        const POINT anchor{Form1->Left() + 30, Form1->Top() + 5};
        platform::StartMoveLoop(window, anchor);
        platform::FollowMoveLoop(
            window, POINT{anchor.x + left - Form1->Left(), anchor.y + top - Form1->Top()});
        platform::EndMoveLoop(window);
    }

    testing_support::ErrorReportRecorder reports;

private:
    DesignDensityScreen screen_;
};

TEST_F(PanelDockingTest, PanelCarriesMagnet1AsLaidOut) {
    CreatePanel(true);
    TMagnet* magnet = Form1->Magnet1;
    ASSERT_NE(magnet, nullptr);
    EXPECT_EQ(magnet->Name(), "Magnet1");
    EXPECT_EQ(magnet->Owner(), Form1);
    EXPECT_FALSE(magnet->Glue());
    EXPECT_FALSE(magnet->Moveable());
    EXPECT_EQ(magnet->Power(), 20);
    EXPECT_EQ(magnet->Priority(), pVertical);
    const TMagnetDesktop& desktop = *magnet->MagnetDesktop();
    EXPECT_TRUE(desktop.SeeTrayWindow());
    EXPECT_EQ(desktop.DesktopPower(), 30);
    EXPECT_TRUE(desktop.Top() && desktop.Bottom() && desktop.Left() && desktop.Right());
}

TEST_F(PanelDockingTest, DockingSettingSwitchesTheMagnet) {
    for (bool docking : {false, true}) {
        SCOPED_TRACE(docking);
        CreatePanel(docking);
        EXPECT_EQ(Form1->Magnet1->Active(), docking);
        delete Form1;
        Form1 = nullptr;
    }
}

// Released a few pixels left of the screen and a few above the taskbar, the
// docking panel ends at Left 0, flush on the taskbar; without docking it stays.
TEST_F(PanelDockingTest, PanelReleasedNearTheEdgesSnapsOnlyWithDocking) {
    for (bool docking : {false, true}) {
        SCOPED_TRACE(docking);
        CreatePanel(docking);
        Form1->Show();
        const int releasedTop = 738 - Form1->Height() - 6;
        DragPanelTo(-4, releasedTop);
        if (docking) {
            EXPECT_EQ(Form1->Left(), 0);
            EXPECT_EQ(Form1->Top() + Form1->Height(), 738);
        } else {
            EXPECT_EQ(Form1->Left(), -4);
            EXPECT_EQ(Form1->Top(), releasedTop);
        }
        delete Form1;
        Form1 = nullptr;
    }
}

TEST_F(PanelDockingTest, ApplySettingsSwitchesDockingOnAndSnapsAtOnce) {
    CreatePanel(false);
    Form1->Show();
    Form1->SetBounds(12, 300, Form1->Width(), Form1->Height());
    TUstawienia settings{};
    settings.DockMainPanelToDesktopBorders = true;
    Form1->ApplySettings(settings);
    EXPECT_TRUE(Form1->Magnet1->Active());
    EXPECT_EQ(Form1->Left(), 0);
}

}  // namespace
