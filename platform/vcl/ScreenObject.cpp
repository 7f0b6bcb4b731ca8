#include "platform/vcl/ScreenObject.h"

#include <algorithm>

// Never released: forms and controls that outlive main still sign off and
// look their cursors up.
TScreen* const Screen = new TScreen;

void TScreen::AddForm(TForm* form) { forms_.push_back(form); }

void TScreen::FormActivated(TForm* form) {
    auto it = std::find(forms_.begin(), forms_.end(), form);
    if (it == forms_.end()) return;
    std::rotate(forms_.begin(), it, it + 1);
}

void TScreen::RemoveForm(TForm* form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
}
