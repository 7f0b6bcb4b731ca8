// The application window: a window record without a native window, whose
// visibility is the program's presence in the taskbar.

#include "platform/vcl/Forms.h"
#include "platform/window/TaskbarButtons.h"
#include "platform/window/WindowLayer.h"

HWND TApplication::Handle() {
    if (handle_) return handle_;
    platform::WindowCreation creation;
    creation.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS;
    creation.text = title_;
    creation.procedure = MakeObjectInstance([this](TMessage& message) {
        // Closing the application closes its main form; the window itself stays.
        if (message.Msg == WM_CLOSE) {
            if (mainForm_) mainForm_->Close();
            return;
        }
        message.Result = DefWindowProcA(handle_, message.Msg, message.WParam, message.LParam);
    });
    creation.showsWithoutNativeWindow = [](bool visible) {
        platform::SetProgramInTaskbar(visible);
    };
    // Shown from the start, as the program starts with its taskbar button.
    creation.visible = platform::ProgramInTaskbar();
    handle_ = platform::CreateWindowRecord(creation);
    return handle_;
}

void TApplication::DestroyHandle() {
    if (!handle_) return;
    auto procedure = reinterpret_cast<WNDPROC>(GetWindowLongA(handle_, GWL_WNDPROC));
    DestroyWindow(handle_);
    FreeObjectInstance(procedure);
    handle_ = nullptr;
}
