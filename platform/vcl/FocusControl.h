#pragma once
// TFocusControl: a windowless control that takes the keyboard focus. The form
// it stands on keeps which control has the focus, hands it the keys that the
// form itself leaves, and moves the focus in tab order on Tab and Shift+Tab.

#include "platform/vcl/Controls.h"

class TFocusControl : public TGraphicControl {
public:
    explicit TFocusControl(TComponent* owner);
    ~TFocusControl() override;

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order) { tabOrder_ = order; }
    // Whether Tab and Shift+Tab stop at the control.
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool stop) { tabStop_ = stop; }

    // The control has its form's keyboard focus.
    bool Focused() const;
    // The control stands on a form and is visible and enabled.
    bool CanFocus() const;
    // Gives the control the focus; nothing when it cannot take it.
    void SetFocus();

    // Leaving its form takes the focus away from the control.
    void SetParent(TWinControl* parent) override;

    // A key down for the focused control; true when the control used it.
    virtual bool FocusKeyDown(WORD /*key*/, TShiftState /*shift*/) { return false; }
    // A typed character for the focused control; true when the control used it.
    virtual bool FocusKeyPress(char /*key*/) { return false; }
    // The control got or lost the focus.
    virtual void FocusChanged() { Invalidate(); }

private:
    void LoseFocus();

    int tabOrder_ = 0;
    bool tabStop_ = true;
};
