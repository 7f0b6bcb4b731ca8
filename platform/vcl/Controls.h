#pragma once
// Controls: components with a place on a parent window. Property getters carry
// the property's name, writers a Set prefix, as the component library's do.
// Windowless controls (TGraphicControl) live in their parent's client area;
// windowed ones (TWinControl) have a window handle and a window procedure.

#include <string>
#include <vector>

#include "platform/vcl/AccessibleDescription.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/ScreenCursors.h"
#include "platform/vcl/Set.h"
#include "platform/win32/WinUser.h"

namespace platform {
class ClientCanvas;
}

class TWinControl;
class TForm;

enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;
enum TMouseButton { mbLeft, mbRight, mbMiddle };

using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    // A released control leaves its parent's list of controls.
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    // Moves the control into parent's list of controls; nullptr takes it out.
    virtual void SetParent(TWinControl* parent);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
    void SetTop(int top) { SetBounds(left_, top, width_, height_); }
    void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
    void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
    // Places the control; a windowed control's window moves at once.
    virtual void SetBounds(int left, int top, int width, int height);
    RECT BoundsRect() const { return RECT{left_, top_, left_ + width_, top_ + height_}; }

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    bool ShowHint() const;
    // Setting ShowHint stops the control from following its parent's.
    void SetShowHint(bool show);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool follow) { parentShowHint_ = follow; }

    // The number of the screen cursor shown over the control; crDefault leaves
    // it to the parent.
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor) { cursor_ = cursor; }

    const TNotifyEvent& OnClick() const { return onClick_; }
    void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }
    // Runs OnClick.
    virtual void Click();

    // The procedure that the control's messages go through; replaceable.
    const TWndMethod& WindowProc() const { return windowProc_; }
    void SetWindowProc(TWndMethod method) { windowProc_ = std::move(method); }
    // Sends a message straight to WindowProc and returns its result.
    LRESULT Perform(UINT msg, WPARAM wParam, LPARAM lParam);

    // Repaints the control's area in its parent.
    virtual void Invalidate();
    // Puts the control in front of its siblings; a form's window comes to the
    // front of the screen.
    virtual void BringToFront();

    // How assistive technologies see the control; a control standing for
    // something else than its class describes itself.
    virtual void DescribeAccessible(TAccessibleDescription& description) const;
    // Does the description's action as the user's click does it: nothing for a
    // disabled control.
    virtual void DoAccessibleAction();

protected:
    // The control's own message handling; the default for WindowProc. A left
    // press gives the control the mouse (its parent window holds the capture
    // for it) until the left button goes up.
    virtual void WndProc(TMessage& message);
    virtual void MouseDown(TMouseButton, TShiftState, int /*x*/, int /*y*/) {}
    virtual void MouseMove(TShiftState, int /*x*/, int /*y*/) {}
    virtual void MouseUp(TMouseButton, TShiftState, int /*x*/, int /*y*/) {}
    // Paints the control at (0, 0) of the canvas.
    virtual void Paint(platform::ClientCanvas&) {}
    virtual void BoundsChanged() {}
    void StoreBounds(int left, int top, int width, int height);

private:
    friend class TWinControl;

    TWinControl* parent_ = nullptr;
    bool visible_ = true;
    bool enabled_ = true;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::string hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TCursor cursor_ = crDefault;
    TNotifyEvent onClick_;
    TWndMethod windowProc_;
};

// A control without a window of its own, painted in its parent's client area.
class TGraphicControl : public TControl {
public:
    using TControl::TControl;
};

// The window style and place a windowed control asks for.
struct TCreateParams {
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    std::string Caption;
    bool WindowManagerPlaces = false;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    // The window, made on first use.
    HWND Handle();
    bool HandleAllocated() const { return handle_ != nullptr; }

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(index); }
    // The visible control at a client point, topmost first; nullptr for none.
    TControl* ControlAtPos(POINT point) const;

    void SetBounds(int left, int top, int width, int height) override;
    void Invalidate() override;
    // Lays the child controls out again after one of them moved or changed
    // size. No control here takes an alignment, so this shows them again.
    void Realign();
    void BringToFront() override;

    const TKeyEvent& OnKeyDown() const { return onKeyDown_; }
    void SetOnKeyDown(TKeyEvent handler) { onKeyDown_ = std::move(handler); }
    const TKeyPressEvent& OnKeyPress() const { return onKeyPress_; }
    void SetOnKeyPress(TKeyPressEvent handler) { onKeyPress_ = std::move(handler); }

protected:
    virtual void CreateParams(TCreateParams& params);
    void CreateHandle();
    void DestroyHandle();
    void WndProc(TMessage& message) override;
    // What the control leaves to the platform's default procedure.
    virtual void DefaultHandler(TMessage& message);
    // Key handling, with the parent form's preview first; true when consumed.
    bool DoKeyDown(TMessage& message);
    bool DoKeyPress(TMessage& message);
    virtual void KeyDown(WORD& key, TShiftState shift);
    virtual void KeyPress(char& key);
    // Paints the client area: the face colour, then the windowless controls.
    virtual void PaintWindow(platform::ClientCanvas& canvas);

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void CaptureMouseFor(TControl* control);
    void ReleaseMouseFor(TControl* control);
    void BringControlToFront(TControl* control);
    void MainWndProc(TMessage& message);
    bool RouteMouseToControl(TMessage& message);
    void UpdateBoundsFromWindow();
    std::string HintAt(POINT point) const;
    HCURSOR CursorAt(POINT point) const;

    HWND handle_ = nullptr;
    WNDPROC objectInstance_ = nullptr;
    std::vector<TControl*> controls_;
    TControl* mouseControl_ = nullptr;  // the control a held button went down on
    TKeyEvent onKeyDown_;
    TKeyPressEvent onKeyPress_;
};

// The form that a control stands on, or nullptr.
TForm* GetParentForm(TControl* control);
// The shift state of a key message's LParam and the modifier keys.
TShiftState KeyDataToShiftState(LPARAM keyData);
