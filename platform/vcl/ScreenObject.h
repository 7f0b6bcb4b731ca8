#pragma once
// The screen object: the program's forms, the most recently activated first,
// and the table of numbered cursors.

#include <vector>

#include "platform/vcl/ScreenCursors.h"

class TForm;

class TScreen : public TScreenCursors {
public:
    int FormCount() const { return static_cast<int>(forms_.size()); }
    TForm* Forms(int index) const { return forms_.at(index); }

    // Called by every form on construction, activation and destruction.
    void AddForm(TForm* form);
    void FormActivated(TForm* form);
    void RemoveForm(TForm* form);

private:
    std::vector<TForm*> forms_;
};

extern TScreen* const Screen;
