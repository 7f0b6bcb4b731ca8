// A test-only program for the two-screen docking test. Xvfb shows Qt one screen
// at the origin whatever its Xinerama layout, so this program tells the layer
// of two: a 1024 by 768 screen at the origin and, right of it and lower, the
// primary, 800 by 600 at (1024, 100), whose bottom 30 pixels a panel reserves.
// On a 1824 by 768 display it shows a docking form on the primary.

#include "components/Magnet.h"
#include "platform/vcl/Forms.h"
#include "support/FixedScreens.h"

int main() {
    testing_support::FixedScreens screens({
        {RECT{1024, 100, 1824, 700}, RECT{1024, 100, 1824, 670}},
        {testing_support::kClassicScreen, testing_support::kClassicScreen},
    });
    Application->Initialize();
    Application->SetTitle("Screens test");
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetBorderStyle(bsSingle);
    form->SetCaption("Docking form");
    form->SetBounds(1300, 300, 200, 100);
    auto* magnet = new TMagnet(form);
    magnet->MagnetDesktop()->SetDesktopPower(30);
    magnet->SetMoveable(false);
    magnet->SetName("Magnet1");
    form->Show();
    Application->Run();
    return 0;
}
