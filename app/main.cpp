// The program entry: the application object, the main panel, the message loop.

#include "core/Settings.h"
#include "forms/fSpindo2.h"
#include "platform/vcl/Forms.h"

int main() {
    try {
        Application->Initialize();
        Application->SetTitle("Spindo 2.0");
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const std::exception& error) {
        Application->HandleException(error);
    }
    return 0;
}
