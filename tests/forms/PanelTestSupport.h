#pragma once
// The main panel against a simulated drive d, with the error report recorded
// and the application titled as the program titles it.

#include <gtest/gtest.h>

#include <filesystem>

#include "forms/fSpindo2.h"
#include "platform/mci/MciObserver.h"
#include "support/ErrorReportRecorder.h"
#include "support/MciExchangeRecorder.h"
#include "support/QtApplication.h"
#include "support/SimulatedDrives.h"

namespace panel_tests {

class PanelTest : public testing_support::DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        testing_support::EnsureQtApplication();
        Application->SetTitle("Spindo 2.0");
        discD = testing_support::WriteStateFile("d.state", testing_support::TestDisc("stopped", 0));
        testing_support::SetDrives("d=sim:" + discD.string());
    }
    void TearDown() override {
        delete Form1;
        Form1 = nullptr;
        DriveTest::TearDown();
    }

    void CreatePanel() { Application->CreateForm(Form1); }
    platform::DriveMode ModeOfD() const { return testing_support::StateOf(discD).mode; }
    void StartD(const std::string& mode) {
        testing_support::WriteStateFile("d.state", testing_support::TestDisc(mode, 0));
    }

    std::filesystem::path discD;
    testing_support::ErrorReportRecorder reports;
};

}  // namespace panel_tests
