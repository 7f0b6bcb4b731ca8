/*
 * Answers questions about a form's window state and its place among MDI forms. The window state is
 * asked of the window itself and not stored, while MDI relations are worked out from the form
 * styles and the Screen's list of forms.
 */
#include "platform/vcl/Forms.h"
#include "platform/vcl/ScreenObject.h"

TWindowState TForm::WindowState() const {
    HWND handle = const_cast<TForm*>(this)->Handle();
    if (IsIconic(handle)) return wsMinimized;
    if (IsZoomed(handle)) return wsMaximized;
    return wsNormal;
}

TForm* TForm::ActiveMDIChild() const {
    if (formStyle_ != fsMDIForm) return nullptr;
    // The screen lists the most recently activated form first.
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TForm* form = Screen->Forms(i);
        if (form->FormStyle() == fsMDIChild && form->Visible()) return form;
    }
    return nullptr;
}

namespace {

// Prefers the main form, then takes the first MDI form in the Screen's list. The child is passed
// over, since a window cannot be its own parent.
TForm* MdiParentFor(const TForm* child) {
    TForm* mainForm = Application->MainForm();
    if (mainForm && mainForm != child && mainForm->FormStyle() == fsMDIForm) return mainForm;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TForm* form = Screen->Forms(i);
        if (form != child && form->FormStyle() == fsMDIForm) return form;
    }
    return nullptr;
}

}  // namespace

void TForm::SetFormStyle(TFormStyle style) {
    if (style == formStyle_) return;
    formStyle_ = style;
    // Without an MDI form to hold it, or with another style, the window gets no parent.
    TForm* parent = style == fsMDIChild ? MdiParentFor(this) : nullptr;
    ::SetParent(Handle(), parent ? parent->Handle() : nullptr);
}
