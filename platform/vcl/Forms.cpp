/*
 * Keeps a form's properties and its window in step: setters pass border, caption and size on to
 * the window, which Handle makes on first use. Border style and icons become style bits in one
 * function, used both when the window is created and when they change later. Showing a form runs
 * placement, then OnShow, then the window's appearance, while WndProc turns window messages into
 * Close and the activation events. The form is registered with Screen from construction to
 * destruction, and a file-wide pointer remembers the form last activated.
 */
#include "platform/vcl/Forms.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "platform/app/StartupTrace.h"
#include "platform/gdi/Gdi.h"
#include "platform/vcl/ScreenObject.h"
#include "platform/window/FrameGeometry.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowLayer.h"

// Sets both outputs afresh and does not add to them. For example, bsDialog with biSystemMenu and
// biMaximize gets a caption and a system menu but no maximize box.
void FormWindowStyle(TFormBorderStyle borderStyle, TBorderIcons icons, DWORD& style,
                     DWORD& exStyle) {
    style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    exStyle = 0;
    switch (borderStyle) {
        case bsNone:
            style |= WS_POPUP;
            // A bare popup has no caption to carry icons, so they are not looked at.
            return;
        case bsSingle:
        case bsToolWindow:
            style |= WS_CAPTION | WS_BORDER;
            break;
        case bsSizeable:
        case bsSizeToolWin:
            style |= WS_CAPTION | WS_THICKFRAME;
            break;
        case bsDialog:
            style |= WS_POPUP | WS_CAPTION;
            exStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
            break;
    }
    if (borderStyle == bsToolWindow || borderStyle == bsSizeToolWin) exStyle |= WS_EX_TOOLWINDOW;
    // Without the system menu the minimize and maximize boxes are left out too.
    if (!icons.Contains(biSystemMenu)) return;
    style |= WS_SYSMENU;
    // Only ordinary frames carry the minimize and maximize boxes.
    if (borderStyle == bsSingle || borderStyle == bsSizeable) {
        if (icons.Contains(biMinimize)) style |= WS_MINIMIZEBOX;
        if (icons.Contains(biMaximize)) style |= WS_MAXIMIZEBOX;
    }
}

namespace {

// The form that the application last activated, until it is hidden or released.
TForm* activeForm = nullptr;

}  // namespace

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    // TControl starts out visible but a form starts hidden; naming the base version bypasses
    // TForm's window handling.
    TControl::SetVisible(false);
    StoreBounds(0, 0, 320, 240);
    Screen->AddForm(this);
}

TForm::~TForm() {
    Screen->RemoveForm(this);
    if (activeForm == this) activeForm = nullptr;
    if (Application->mainForm_ == this) Application->mainForm_ = nullptr;
    // The window goes while the object is still a TForm, so messages sent during its destruction
    // can reach TForm's overrides.
    DestroyHandle();
}

void TForm::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    FormWindowStyle(borderStyle_, borderIcons_, params.Style, params.ExStyle);
    params.Caption = caption_;
}

void TForm::SetCaption(const std::string& caption) {
    // Stored first, so that a window made by Handle() on the next line gets this caption through
    // CreateParams.
    caption_ = caption;
    SetWindowTextA(Handle(), caption_.c_str());
}

int TForm::ClientWidth() const {
    RECT client;
    GetClientRect(const_cast<TForm*>(this)->Handle(), &client);
    // The client rectangle starts at (0, 0), so its right edge is the width.
    return client.right;
}

int TForm::ClientHeight() const {
    RECT client;
    GetClientRect(const_cast<TForm*>(this)->Handle(), &client);
    return client.bottom;
}

// Asks what outer size the frame needs around the wanted client area, then changes the outer width
// alone. The styles are read from the live window, so a change of border has to come before this
// call.
void TForm::SetClientWidth(int width) {
    const DWORD style = static_cast<DWORD>(GetWindowLongA(Handle(), GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongA(Handle(), GWL_EXSTYLE));
    const SIZE outer = platform::OuterSizeForClient(style, exStyle, width, ClientHeight());
    SetBounds(Left(), Top(), outer.cx, Height());
}

void TForm::SetClientHeight(int height) {
    const DWORD style = static_cast<DWORD>(GetWindowLongA(Handle(), GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongA(Handle(), GWL_EXSTYLE));
    const SIZE outer = platform::OuterSizeForClient(style, exStyle, ClientWidth(), height);
    SetBounds(Left(), Top(), Width(), outer.cy);
}

// Measures a digit in the form's font on a memory device context, so the form's own window is not
// needed.
int TForm::TextHeight() const {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = platform::CreateFontOf(font_);
    HGDIOBJ previous = SelectObject(dc, font);
    RECT extent{0, 0, 0, 0};
    DrawTextA(dc, "0", 1, &extent, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    // A font must not be deleted while it is selected, so the previous one goes back first.
    SelectObject(dc, previous);
    DeleteObject(font);
    DeleteDC(dc);
    return extent.bottom - extent.top;
}

namespace {

// Scales an edge so that neighbouring controls keep touching or overlapping.
RECT ScaledBounds(const RECT& r, int m, int d) {
    // With m = 16 and d = 13, a control from 10 to 25 goes to 12 and 31, and a neighbour starting
    // at 25 also starts at 31. Scaling the width 15 by itself would give 18, ending at 30 and
    // leaving a gap.
    return RECT{MulDiv(r.left, m, d), MulDiv(r.top, m, d), MulDiv(r.right, m, d),
                MulDiv(r.bottom, m, d)};
}

}  // namespace

void TForm::ScaleBy(int m, int d) {
    // Both sizes are taken before the form is resized below, so each is scaled once from its old
    // value.
    const int clientWidth = ClientWidth(), clientHeight = ClientHeight();
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        const RECT r = ScaledBounds(control->BoundsRect(), m, d);
        control->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    SetClientWidth(MulDiv(clientWidth, m, d));
    SetClientHeight(MulDiv(clientHeight, m, d));
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    ApplyWindowStyle();
}

void TForm::SetBorderIcons(TBorderIcons icons) {
    if (icons == borderIcons_) return;
    borderIcons_ = icons;
    ApplyWindowStyle();
}

void TForm::ApplyWindowStyle() {
    DWORD style = 0, exStyle = 0;
    FormWindowStyle(borderStyle_, borderIcons_, style, exStyle);
    HWND handle = Handle();
    // The new extended style is built from border and icons alone and would otherwise drop the
    // topmost flag.
    const DWORD topmost = static_cast<DWORD>(GetWindowLongA(handle, GWL_EXSTYLE)) & WS_EX_TOPMOST;
    SetWindowLongA(handle, GWL_STYLE, style);
    SetWindowLongA(handle, GWL_EXSTYLE, exStyle | topmost);
    // SWP_FRAMECHANGED makes the window work out its frame again for the new styles; the other
    // flags make it ignore the zeros.
    SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TForm::SetPosition(TPosition position) {
    position_ = position;
    // Once the form has been shown this passes false whatever the position, so the window manager
    // no longer chooses the place.
    platform::SetWindowManagerPlaces(
        Handle(), !shownBefore_ && (position == poDefault || position == poDefaultPosOnly));
}

void TForm::PlaceForFirstShowing() {
    if (shownBefore_) return;
    shownBefore_ = true;
    if (position_ != poScreenCenter && position_ != poDesktopCenter) return;
    const RECT screen = platform::PrimaryMonitor().monitor;
    // A form 320 wide on a monitor from 0 to 1920 gets left = 800. One 2000 wide would get -40,
    // which the max below raises to 0 so that its top left corner stays on the monitor.
    const int left = screen.left + (screen.right - screen.left - Width()) / 2;
    const int top = screen.top + (screen.bottom - screen.top - Height()) / 2;
    SetBounds(std::max<int>(left, screen.left), std::max<int>(top, screen.top), Width(), Height());
}

void TForm::SetVisible(bool visible) {
    // A form that never had a window is hidden already; hiding it makes none.
    if (!visible && !HandleAllocated()) {
        TControl::SetVisible(false);
        return;
    }
    HWND handle = Handle();
    // Nothing is done only when the flag and the real window both agree with the request; a window
    // that differs from the flag is still put right.
    if (visible == Visible() && visible == (IsWindowVisible(handle) != FALSE)) return;
    TControl::SetVisible(visible);
    if (!visible) {
        ShowWindow(handle, SW_HIDE);
        return;
    }
    PlaceForFirstShowing();
    // Runs after placement and before the window appears, so a handler can still move or fill the
    // form unseen.
    if (onShow_) onShow_(this);
    ShowWindow(handle, SW_SHOW);
}

// OnClose may change the action, which starts as caHide; caNone cancels the closing. For the main
// form each other action ends the application.
void TForm::Close() {
    TCloseAction action = caHide;
    if (onClose_) onClose_(this, action);
    if (action == caNone) return;
    if (Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    switch (action) {
        case caHide:
            Hide();
            break;
        case caMinimize:
            ShowWindow(Handle(), SW_MINIMIZE);
            break;
        case caFree:
            // Released once the message that closed it has been handled.
            Hide();
            // The queued call runs from the event loop; without a QCoreApplication the form is
            // only hidden.
            if (QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [this] { delete this; }, Qt::QueuedConnection);
            break;
        case caNone:
            break;
    }
}

void TForm::AfterConstruction() {
    const bool main = Application->MainForm() == this;
    platform::StartupStep(main ? "main-form-constructed" : "form-constructed");
    try {
        if (onCreate_) onCreate_(this);
    } catch (const std::exception& error) {
        // A standard exception from OnCreate is reported here and goes no further, so the form
        // stays and the second startup step is still recorded.
        Application->HandleException(error);
    }
    platform::StartupStep(main ? "main-form-created" : "form-created");
}

void TForm::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_CLOSE:
            Close();
            // Returning keeps WM_CLOSE from the default procedure, which would destroy the window
            // whatever OnClose chose.
            return;
        case WM_ACTIVATE:
            // OnActivate marks a change of the application's active form, not
            // the whole program coming back from another application.
            if (LOWORD(message.WParam) != WA_INACTIVE) {
                Screen->FormActivated(this);
                if (activeForm != this) {
                    // Set before the handler runs, so another activation of this form during
                    // OnActivate does not run it again.
                    activeForm = this;
                    if (onActivate_) onActivate_(this);
                }
            } else if (onDeactivate_) {
                // activeForm is left alone here, which is how a return to the same form is told
                // from a switch to another.
                onDeactivate_(this);
            }
            break;
        case WM_SHOWWINDOW:
            // Forgetting a form as it is hidden lets OnActivate run when it is next shown and
            // activated.
            if (!message.WParam && activeForm == this) activeForm = nullptr;
            break;
        default:
            break;
    }
    TWinControl::WndProc(message);
}
