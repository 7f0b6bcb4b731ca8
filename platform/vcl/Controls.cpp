/*
 * Lets windowless controls live inside a native window held by their TWinControl parent, which
 * routes the mouse to them and paints them on its own canvas. Window messages enter at
 * MainWndProc, pass through the window procedure to WndProc, and reach a child through Perform in
 * the child's coordinates. SetParent keeps a child's parent_ and the parent's controls_ in step.
 * Once a window exists, new bounds go to it first and are stored when it reports them back.
 */
#include "platform/vcl/Controls.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

#include "platform/vcl/AccessibleAnnouncements.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ScreenObject.h"
#include "platform/win32/Keys.h"
#include "platform/window/ClientCanvas.h"
#include "platform/window/WindowLayer.h"

// ---- TControl

TControl::TControl(TComponent* owner) : TComponent(owner) {
    windowProc_ = [this](TMessage& message) { WndProc(message); };
}

// Detaching keeps the parent from holding a pointer to a destroyed control. A TWinControl has
// already detached itself by now, which makes this call a no-op.
TControl::~TControl() { SetParent(nullptr); }

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    // RemoveControl runs while parent_ is still the old parent and InsertControl after it is the
    // new one, because both invalidate through parent_. In another order one of the two windows
    // would not be repainted.
    if (parent_) parent_->RemoveControl(this);
    parent_ = parent;
    if (parent_) parent_->InsertControl(this);
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    Invalidate();
    platform::AnnounceAccessibleChange(
        *this, visible ? platform::AccessibleChange::Shown : platform::AccessibleChange::Hidden);
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Invalidate();
    platform::AnnounceAccessibleChange(*this, platform::AccessibleChange::Enabled);
}

void TControl::SetHint(const std::string& hint) {
    if (hint == hint_) return;
    hint_ = hint;
    platform::AnnounceAccessibleChange(*this, platform::AccessibleChange::Name);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    Invalidate();
    StoreBounds(left, top, width, height);
    Invalidate();
}

// Records a place without asking for a repaint or moving a window, which suits constructors and
// places reported by the window itself. BoundsChanged runs even if nothing differs.
void TControl::StoreBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    BoundsChanged();
}

bool TControl::ShowHint() const {
    // Climbs the parents until one has its own setting or has no parent.
    if (parentShowHint_ && parent_) return parent_->ShowHint();
    return showHint_;
}

void TControl::SetShowHint(bool show) {
    showHint_ = show;
    // Any explicit setting ends the inheritance, even one equal to the parent's.
    parentShowHint_ = false;
}

void TControl::Click() {
    if (onClick_) onClick_(this);
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage message{msg, wParam, lParam, 0};
    windowProc_(message);
    return message.Result;
}

void TControl::Invalidate() {
    // A windowless control has the whole parent window repainted. The HandleAllocated test matters
    // because Handle() would create a window just to invalidate it.
    if (parent_ && parent_->HandleAllocated()) InvalidateRect(parent_->Handle(), nullptr, FALSE);
}

void TControl::BringToFront() {
    if (parent_) parent_->BringControlToFront(this);
}

namespace {

TShiftState MouseShiftState(WPARAM keys) {
    TShiftState shift;
    if (keys & MK_SHIFT) shift.Include(ssShift);
    if (keys & MK_CONTROL) shift.Include(ssCtrl);
    if (keys & MK_LBUTTON) shift.Include(ssLeft);
    if (keys & MK_RBUTTON) shift.Include(ssRight);
    if (keys & MK_MBUTTON) shift.Include(ssMiddle);
    // Mouse messages carry no flag for Alt, so it is read from the keyboard state, where a
    // negative value means the key is down.
    if (GetKeyState(VK_MENU) < 0) shift.Include(ssAlt);
    return shift;
}

// Sets down and doubleClick to true where they apply but never to false, so callers must start
// both at false. A double click counts as a press too.
bool ButtonOf(UINT msg, TMouseButton& button, bool& down, bool& doubleClick) {
    switch (msg) {
        case WM_LBUTTONDOWN:
            button = mbLeft;
            down = true;
            return true;
        case WM_LBUTTONDBLCLK:
            button = mbLeft;
            down = doubleClick = true;
            return true;
        case WM_LBUTTONUP:
            button = mbLeft;
            return true;
        case WM_RBUTTONDOWN:
            button = mbRight;
            down = true;
            return true;
        case WM_RBUTTONDBLCLK:
            button = mbRight;
            down = doubleClick = true;
            return true;
        case WM_RBUTTONUP:
            button = mbRight;
            return true;
        case WM_MBUTTONDOWN:
            button = mbMiddle;
            down = true;
            return true;
        case WM_MBUTTONDBLCLK:
            button = mbMiddle;
            down = doubleClick = true;
            return true;
        case WM_MBUTTONUP:
            button = mbMiddle;
            return true;
        default:
            return false;
    }
}

// Rests on the message numbers being contiguous; wheel messages lie above this range and are left
// out.
bool IsMouseMessage(UINT msg) { return msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK; }

}  // namespace

void TControl::WndProc(TMessage& message) {
    // The coordinates are read as signed because a captured mouse may be left of or above the
    // control, at negative positions.
    const int x = GET_X_LPARAM(message.LParam), y = GET_Y_LPARAM(message.LParam);
    if (message.Msg == WM_MOUSEMOVE) {
        MouseMove(MouseShiftState(message.WParam), x, y);
        return;
    }
    TMouseButton button = mbLeft;
    bool down = false, doubleClick = false;
    if (!ButtonOf(message.Msg, button, down, doubleClick)) return;
    TShiftState shift = MouseShiftState(message.WParam);
    if (doubleClick) shift.Include(ssDouble);
    // The parent window holds the capture: moves and the release anywhere
    // come back to this control. A disabled control takes no press, so it
    // never takes the capture either.
    if (parent_ && button == mbLeft) {
        if (!down)
            parent_->ReleaseMouseFor(this);
        else if (Enabled())
            parent_->CaptureMouseFor(this);
    }
    if (down)
        MouseDown(button, shift, x, y);
    else
        MouseUp(button, shift, x, y);
}

// ---- TWinControl

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    // The window goes first, so detaching the children repaints nothing. They are detached, not
    // deleted, as deletion belongs to their owner; those owned by this object are deleted later in
    // ~TComponent, when controls_ no longer exists.
    DestroyHandle();
    while (!controls_.empty()) controls_.back()->SetParent(nullptr);
    SetParent(nullptr);
}

// Creates the window on first use; code that must not cause this tests handle_ or HandleAllocated
// instead.
HWND TWinControl::Handle() {
    if (!handle_) CreateHandle();
    return handle_;
}

void TWinControl::CreateParams(TCreateParams& params) {
    params.Style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    params.X = Left();
    params.Y = Top();
    params.Width = Width();
    params.Height = Height();
}

void TWinControl::CreateHandle() {
    TCreateParams params;
    CreateParams(params);
    objectInstance_ = MakeObjectInstance([this](TMessage& message) { MainWndProc(message); });
    platform::WindowCreation creation;
    creation.style = params.Style;
    creation.exStyle = params.ExStyle;
    creation.rect = RECT{params.X, params.Y, params.X + params.Width, params.Y + params.Height};
    creation.text = params.Caption;
    creation.procedure = objectInstance_;
    creation.windowManagerPlaces = params.WindowManagerPlaces;
    // These callbacks hold this, so the window must not outlive the object; the destructor
    // destroys it first.
    creation.hintAt = [this](POINT point) { return HintAt(point); };
    creation.cursorAt = [this](POINT point) { return CursorAt(point); };
    creation.control = this;
    handle_ = platform::CreateWindowRecord(creation);
}

void TWinControl::DestroyHandle() {
    if (!handle_) return;
    HWND handle = handle_;
    // Cleared before DestroyWindow, so a nested call returns at once and Invalidate does nothing.
    // The procedure is freed only afterwards, as the window may still send messages through it
    // while being destroyed.
    handle_ = nullptr;
    DestroyWindow(handle);
    FreeObjectInstance(objectInstance_);
    objectInstance_ = nullptr;
}

void TWinControl::MainWndProc(TMessage& message) {
    // Errors that escape a handler end here, in the application's error report.
    try {
        WindowProc()(message);
    } catch (const std::exception& e) {
        Application->HandleException(e);
    }
}

void TWinControl::InsertControl(TControl* control) {
    // The end of the list is the front: PaintWindow draws it last and ControlAtPos tries it first.
    controls_.push_back(control);
    control->Invalidate();
}

void TWinControl::RemoveControl(TControl* control) {
    control->Invalidate();
    // Otherwise later mouse messages would be sent to a control that has left.
    if (mouseControl_ == control) mouseControl_ = nullptr;
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

void TWinControl::CaptureMouseFor(TControl* control) {
    // The first control to hold the mouse keeps it; a request from another is ignored.
    if (mouseControl_ && mouseControl_ != control) return;
    mouseControl_ = control;
    SetCapture(Handle());
}

void TWinControl::ReleaseMouseFor(TControl* control) {
    if (mouseControl_ != control) return;
    mouseControl_ = nullptr;
    // Another window may have taken the capture meanwhile, so only this window's own is released.
    // Without the handle test, a null handle_ would equal the null GetCapture returns when nobody
    // has it.
    if (HandleAllocated() && GetCapture() == handle_) ReleaseCapture();
}

void TWinControl::BringControlToFront(TControl* control) {
    const auto it = std::find(controls_.begin(), controls_.end(), control);
    if (it == controls_.end()) return;
    controls_.erase(it);
    controls_.push_back(control);
    control->Invalidate();
}

void TWinControl::BringToFront() {
    if (Parent()) TControl::BringToFront();
    if (handle_) BringWindowToTop(handle_);
}

TControl* TWinControl::ControlAtPos(POINT point) const {
    // Right and bottom edges are outside: a control at 10 with width 20 is hit at x = 29 but not
    // at 30. Disabled controls are found as well, so callers check for that.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        const RECT r = (*it)->BoundsRect();
        if ((*it)->Visible() && point.x >= r.left && point.x < r.right && point.y >= r.top &&
            point.y < r.bottom)
            return *it;
    }
    return nullptr;
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    if (!handle_) {
        TControl::SetBounds(left, top, width, height);
        return;
    }
    // The window reports its new place back through WM_WINDOWPOSCHANGED.
    SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::UpdateBoundsFromWindow() {
    RECT r;
    if (!GetWindowRect(handle_, &r)) return;
    // A child window's place is in its parent's client coordinates.
    POINT topLeft{r.left, r.top};
    // Without a parent window the corner stays in screen coordinates. The size is a difference of
    // edges, so the conversion does not affect it.
    if (HWND parent = GetParent(handle_)) ScreenToClient(parent, &topLeft);
    StoreBounds(topLeft.x, topLeft.y, r.right - r.left, r.bottom - r.top);
}

void TWinControl::Invalidate() {
    if (handle_) InvalidateRect(handle_, nullptr, FALSE);
}

void TWinControl::Realign() { Invalidate(); }

std::string TWinControl::HintAt(POINT point) const {
    TControl* control = ControlAtPos(point);
    if (!Application->ShowHint() || !control || !control->ShowHint()) return {};
    return control->Hint();
}

HCURSOR TWinControl::CursorAt(POINT point) const {
    const TControl* control = ControlAtPos(point);
    // A control left at crDefault shows the cursor of the window around it.
    const TCursor cursor = control && control->Cursor() != crDefault ? control->Cursor() : Cursor();
    return Screen->Cursors(cursor);
}

// Returns true once a child has received the message, and false to leave it to this window.
bool TWinControl::RouteMouseToControl(TMessage& message) {
    if (!IsMouseMessage(message.Msg)) return false;
    const POINT point{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
    // A holder gets the message wherever the pointer is, so a drag may leave its bounds.
    TControl* target = mouseControl_ ? mouseControl_ : ControlAtPos(point);
    // The control holding the mouse hears the release even if it was disabled
    // meanwhile: it gives the capture back then.
    if (!target || (target != mouseControl_ && !target->Enabled())) return false;
    TMouseButton button;
    bool down = false, doubleClick = false;
    if (ButtonOf(message.Msg, button, down, doubleClick) && down && !mouseControl_) {
        // The control keeps the mouse until its buttons are up.
        mouseControl_ = target;
        SetCapture(handle_);
    }
    // A point (50, 40) reaches a control at (30, 25) as (20, 15). The handler may remove the
    // control, so target is not used after this call.
    message.Result = target->Perform(message.Msg, message.WParam,
                                     MAKELPARAM(point.x - target->Left(), point.y - target->Top()));
    const WPARAM buttons = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;
    // On a release, wParam lists the buttons still held. The left button's release has usually
    // cleared mouseControl_ already through ReleaseMouseFor; this covers the other buttons, once
    // none is held.
    if (mouseControl_ && !down && message.Msg != WM_MOUSEMOVE && !(message.WParam & buttons)) {
        mouseControl_ = nullptr;
        if (GetCapture() == handle_) ReleaseCapture();
    }
    return true;
}

void TWinControl::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_WINDOWPOSCHANGED:
            UpdateBoundsFromWindow();
            break;
        case WM_PAINT:
            if (IsWindow(handle_)) {
                platform::ClientCanvas canvas(handle_);
                PaintWindow(canvas);
            }
            return;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (DoKeyDown(message)) return;
            break;
        case WM_CHAR:
            if (DoKeyPress(message)) return;
            break;
        default:
            if (RouteMouseToControl(message)) return;
            // With no child to take it, a mouse message is handled as this control's own and then
            // still goes to the default handler.
            if (IsMouseMessage(message.Msg)) TControl::WndProc(message);
            break;
    }
    DefaultHandler(message);
}

void TWinControl::DefaultHandler(TMessage& message) {
    message.Result = DefWindowProcA(handle_, message.Msg, message.WParam, message.LParam);
}

bool TWinControl::DoKeyDown(TMessage& message) {
    TForm* form = GetParentForm(this);
    // A form with KeyPreview sees the key first and may swallow it or change it in message, so the
    // key is read only afterwards. The form != this test stops a form from previewing its own keys
    // without end.
    if (form && form != this && form->KeyPreview() && form->DoKeyDown(message)) return true;
    WORD key = static_cast<WORD>(message.WParam);
    KeyDown(key, KeyDataToShiftState(message.LParam));
    // The handler gets the key by reference: zero swallows it, and another value replaces it for
    // the default handler.
    if (key == 0) return true;
    message.WParam = key;
    return false;
}

bool TWinControl::DoKeyPress(TMessage& message) {
    TForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview() && form->DoKeyPress(message)) return true;
    char key = static_cast<char>(message.WParam);
    KeyPress(key);
    if (key == 0) return true;
    // The cast through unsigned char prevents sign extension where char is signed: 0xE9 would be
    // -23 and turn into a huge WPARAM instead of 233.
    message.WParam = static_cast<unsigned char>(key);
    return false;
}

void TWinControl::KeyDown(WORD& key, TShiftState shift) {
    if (onKeyDown_) onKeyDown_(this, key, shift);
}

void TWinControl::KeyPress(char& key) {
    if (onKeyPress_) onKeyPress_(this, key);
}

void TWinControl::PaintWindow(platform::ClientCanvas& canvas) {
    QPainter& painter = canvas.Painter();
    painter.fillRect(painter.clipBoundingRect(),
                     QGuiApplication::palette().color(QPalette::Button));
    for (TControl* control : controls_) {
        if (!control->Visible()) continue;
        // Paint draws from (0, 0) of the control itself, as TSpeedButton does, so it has to run
        // within the control's bounds.
        canvas.Within(control->BoundsRect(), [&] { control->Paint(canvas); });
    }
}

// ---- helpers

TForm* GetParentForm(TControl* control) {
    while (control && control->Parent()) control = control->Parent();
    // Gives null for a null control, and also when the topmost parent is not a form.
    return dynamic_cast<TForm*>(control);
}

TShiftState KeyDataToShiftState(LPARAM keyData) {
    TShiftState shift;
    if (GetKeyState(VK_SHIFT) < 0) shift.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) shift.Include(ssCtrl);
    // Bit 29 of a key message's lParam is its context code, set while Alt is held.
    if (keyData & (LPARAM(1) << 29)) shift.Include(ssAlt);
    return shift;
}
