/*
 * Ties a windowless control to the focus that its form keeps. The control stores no flag of its
 * own but compares itself with the form's ActiveControl, and changes go through SetActiveControl.
 */
#include "platform/vcl/FocusControl.h"

#include "platform/vcl/Forms.h"

TFocusControl::TFocusControl(TComponent* owner) : TGraphicControl(owner) {}

// The focus goes while the parent is still set; otherwise the form would keep a pointer to a
// released control.
TFocusControl::~TFocusControl() { LoseFocus(); }

bool TFocusControl::Focused() const {
    TForm* form = GetParentForm(const_cast<TFocusControl*>(this));
    return form && form->ActiveControl() == this;
}

bool TFocusControl::CanFocus() const {
    return Visible() && Enabled() && GetParentForm(const_cast<TFocusControl*>(this)) != nullptr;
}

void TFocusControl::SetFocus() {
    if (TForm* form = GetParentForm(this)) form->SetActiveControl(this);
}

void TFocusControl::SetParent(TWinControl* parent) {
    // Runs before the move, since the old form is found through the present parent.
    if (parent != Parent()) LoseFocus();
    TGraphicControl::SetParent(parent);
}

void TFocusControl::LoseFocus() {
    TForm* form = GetParentForm(this);
    if (form && form->ActiveControl() == this) form->SetActiveControl(nullptr);
}
