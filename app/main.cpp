// The program entry: the answers to --help and --version, then the application
// object, the main panel, the settings dialog, the message loop.

#include "core/Settings.h"
#include "forms/fSettings.h"
#include "forms/fSpindo2.h"
#include "platform/access/Accessibility.h"
#include "platform/app/CommandLine.h"
#include "platform/vcl/Forms.h"

int main(int argc, char** argv) {
    platform::AnswerCommandLine(argc, argv);
    try {
        platform::InstallAccessibility();
        Application->Initialize();
        Application->SetTitle("Spindo 2.0");
        Application->CreateForm(Form1);
        Application->CreateForm(Form3);
        Application->Run();
    } catch (const std::exception& error) {
        Application->HandleException(error);
    }
    return 0;
}
