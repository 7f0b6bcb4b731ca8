// The keyboard focus among a form's windowless controls, and the keys the form
// hands on to the focused one.

#include <algorithm>
#include <vector>

#include "platform/vcl/AccessibleAnnouncements.h"
#include "platform/vcl/FocusControl.h"
#include "platform/vcl/Forms.h"
#include "platform/win32/Keys.h"

namespace {

// The controls that Tab stops at, in tab order; equal orders keep the order in
// which the controls joined the form.
std::vector<TFocusControl*> TabStops(const TForm& form) {
    std::vector<TFocusControl*> stops;
    for (int i = 0; i < form.ControlCount(); ++i) {
        auto* control = dynamic_cast<TFocusControl*>(form.Controls(i));
        if (control && control->TabStop() && control->CanFocus()) stops.push_back(control);
    }
    std::stable_sort(stops.begin(), stops.end(), [](TFocusControl* a, TFocusControl* b) {
        return a->TabOrder() < b->TabOrder();
    });
    return stops;
}

// The control that gets the form's keys. A control that was hidden or disabled
// while it had the focus gives it up; without a focused control the first tab
// stop takes the focus, as a dialog starts with its first control focused.
TFocusControl* KeyTarget(TForm& form) {
    TFocusControl* focus = form.ActiveControl();
    if (focus && !focus->CanFocus()) form.SetActiveControl(nullptr);
    if (!form.ActiveControl()) form.SelectNext(true);
    return form.ActiveControl();
}

}  // namespace

void TForm::SetActiveControl(TFocusControl* control) {
    if (control == activeControl_) return;
    if (control && (GetParentForm(control) != this || !control->CanFocus())) return;
    TFocusControl* previous = activeControl_;
    activeControl_ = control;
    if (previous) previous->FocusChanged();
    if (control) control->FocusChanged();
    if (control) platform::AnnounceAccessibleChange(*control, platform::AccessibleChange::Focus);
}

void TForm::SelectNext(bool forward) {
    const std::vector<TFocusControl*> stops = TabStops(*this);
    if (stops.empty()) return;
    const auto current = std::find(stops.begin(), stops.end(), activeControl_);
    if (current == stops.end()) {
        SetActiveControl(forward ? stops.front() : stops.back());
        return;
    }
    const auto index = static_cast<std::size_t>(current - stops.begin());
    const std::size_t count = stops.size();
    SetActiveControl(stops[forward ? (index + 1) % count : (index + count - 1) % count]);
}

void TForm::KeyDown(WORD& key, TShiftState shift) {
    TFocusControl* focus = KeyTarget(*this);
    if (keyPreview_ || !focus) TWinControl::KeyDown(key, shift);
    if (key == 0 || !focus) return;
    if (key == VK_TAB && !shift.Contains(ssAlt) && !shift.Contains(ssCtrl)) {
        SelectNext(!shift.Contains(ssShift));
        key = 0;
        return;
    }
    // The form's handler may have hidden or disabled the control meanwhile.
    if (focus == activeControl_ && focus->CanFocus() && focus->FocusKeyDown(key, shift)) key = 0;
}

void TForm::KeyPress(char& key) {
    TFocusControl* focus = KeyTarget(*this);
    if (keyPreview_ || !focus) TWinControl::KeyPress(key);
    if (key == 0 || !focus) return;
    if (focus == activeControl_ && focus->CanFocus() && focus->FocusKeyPress(key)) key = 0;
}
