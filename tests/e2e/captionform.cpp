// A test-only program for the caption bar's end-to-end test: a form with every
// border icon and the caption bar, and a dialog-framed form whose bar shows the
// help button. It prints where each shown caption button's box lies, in window
// coordinates, so the test can find and click them.

#include <cstdio>

#include "components/radeCap.h"
#include "platform/vcl/Forms.h"

namespace {

class CaptionBar : public RUduzUvorazu {
public:
    using RUduzUvorazu::RUduzUvorazu;

    void PrintBoxes(const char* formName) {
        const std::pair<const char*, RUduzUvorazuSystemButton*> buttons[] = {
            {"close", CloseButton},
            {"minimize", MinimizeButton},
            {"maximize", MaximizeButton},
            {"help", HelpButton}};
        for (const auto& [kind, button] : buttons) {
            if (!button->Visible()) continue;
            std::printf("box %s %s %d %d %d %d\n", formName, kind, button->BoxLeft(),
                        button->BoxTop(), button->BoxWidth(), button->BoxHeight());
        }
        std::fflush(stdout);
    }
};

TForm* MakeForm(TForm*& form, const char* caption, TFormBorderStyle style, TBorderIcons icons,
                int left) {
    Application->CreateForm(form);
    form->SetBorderStyle(style);
    form->SetBorderIcons(icons);
    form->SetCaption(caption);
    form->SetBounds(left, 100, 300, 150);
    return form;
}

}  // namespace

int main() {
    Application->Initialize();
    Application->SetTitle("Caption test");
    TForm* main = nullptr;
    MakeForm(main, "Alpha form", bsSingle, {biSystemMenu, biMinimize, biMaximize, biHelp}, 100);
    auto* mainBar = new CaptionBar(main);
    mainBar->SetApplicationName("Zubo");
    TForm* dialog = nullptr;
    MakeForm(dialog, "Beta dialog", bsDialog, {biSystemMenu, biHelp}, 500);
    auto* dialogBar = new CaptionBar(dialog);
    mainBar->PrintBoxes("main");
    dialogBar->PrintBoxes("dialog");
    dialog->Show();
    Application->Run();
    return 0;
}
