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
