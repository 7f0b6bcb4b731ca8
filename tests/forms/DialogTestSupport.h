#pragma once
// Shared by the settings dialog tests: the two forms created as the program
// entry creates them, over a store and simulated drives of the test's own,
// with a record of the captions the main panel was given meanwhile.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "forms/fSettings.h"
#include "forms/fSpindo2.h"
#include "platform/registry/AutostartFolder.h"
#include "platform/vcl/Registry.h"
#include "platform/window/Screen.h"
#include "support/ErrorReportRecorder.h"
#include "support/QtApplication.h"
#include "support/SimulatedDrives.h"

namespace dialog_tests {

// A primary screen of the given height, 1024 pixels wide.
// A primary screen 1024 wide, top pixels down the desktop.
class FixedScreen : public platform::ScreenBackend {
public:
    FixedScreen(int height, int top) : height_(height), top_(top) {}
    SIZE PrimarySize() const override { return SIZE{1024, height_}; }
    int PixelsPerInch() const override { return 96; }
    std::vector<platform::MonitorArea> Monitors() const override {
        const RECT whole{0, top_, 1024, top_ + height_};
        return {platform::MonitorArea{whole, whole}};
    }

private:
    int height_;
    int top_;
};

class DialogTest : public testing_support::DriveTest {
protected:
    DialogTest() { testing_support::EnsureQtApplication(); }

    void TearDown() override {
        delete Form3;
        Form3 = nullptr;
        delete Form1;
        Form1 = nullptr;
        ShowWindow(Application->Handle(), SW_SHOW);
        platform::SetScreenBackend(nullptr);
        DriveTest::TearDown();
    }

    // Simulated CD drives d and e, each with a stopped disc.
    void TwoDrives() {
        driveD =
            testing_support::WriteStateFile("d.state", testing_support::TestDisc("stopped", 0));
        driveE =
            testing_support::WriteStateFile("e.state", testing_support::TestDisc("stopped", 0));
        testing_support::SetDrives("d=sim:" + driveD.string() + ",e=sim:" + driveE.string());
    }

    // Creates the main panel from the store, then the dialog; captionsSet holds
    // the captions the panel got while the dialog was being created.
    void StartForms() {
        StartPanel();
        StartDialog();
    }
    void StartPanel() {
        Application->CreateForm(Form1);
        initialCaption = Form1->Caption();
    }
    void StartDialog() {
        captionsSet.clear();
        WNDPROC previous = nullptr;
        WNDPROC spy = MakeObjectInstance([&](TMessage& m) {
            if (m.Msg == WM_SETTEXT) captionsSet.push_back(reinterpret_cast<const char*>(m.LParam));
            m.Result = CallWindowProcA(previous, Form1->Handle(), m.Msg, m.WParam, m.LParam);
        });
        previous = reinterpret_cast<WNDPROC>(
            SetWindowLongA(Form1->Handle(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(spy)));
        try {
            Application->CreateForm(Form3);
        } catch (...) {
            SetWindowLongA(Form1->Handle(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
            FreeObjectInstance(spy);
            throw;
        }
        SetWindowLongA(Form1->Handle(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        FreeObjectInstance(spy);
    }

    static TUstawienia Stored(void (*set)(TUstawienia&)) {
        TUstawienia s;
        s.SettingsAdvanced = true;
        set(s);
        return s;
    }
    static void Store(const TUstawienia& s) { SaveSettings(RegistryKey, s); }

    static bool Topmost(TForm* form) {
        return (GetWindowLongA(form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    }
    static std::optional<std::string> AutoStartCommand() {
        return platform::AutostartFolder::ForCurrentUser().Command(AutoStartName);
    }
    static bool SettingsKeyExists() {
        TRegistry registry;
        return registry.KeyExists(RegistryKey);
    }
    static platform::DriveMode ModeOf(const std::filesystem::path& drive) {
        return testing_support::StateOf(drive).mode;
    }

    // Makes the primary screen this many pixels high until the test ends.
    void UseScreen(int height, int top = 0) {
        screen.emplace(height, top);
        platform::SetScreenBackend(&*screen);
    }

    std::optional<FixedScreen> screen;
    std::filesystem::path driveD, driveE;
    std::string initialCaption;
    std::vector<std::string> captionsSet;
    testing_support::ErrorReportRecorder reports;
};

}  // namespace dialog_tests
