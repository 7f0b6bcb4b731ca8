// The program entry: the application object, the main panel, the settings
// dialog, the message loop.

#include "core/Settings.h"
#include "forms/fSettings.h"
#include "forms/fSpindo2.h"
#include "platform/access/Accessibility.h"
#include "platform/vcl/Forms.h"

int main() {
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
