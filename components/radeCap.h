#pragma once
// The caption bar component: placed on a form, it paints that form's caption
// bar itself (a colour gradient, the icon, an application name followed by the
// caption text, and its own caption buttons) in place of the platform's.

#include <memory>
#include <string>

#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/win32/Menus.h"

class RUduzUvorazu;

enum TSystemButtonKind : unsigned char { sbkClose, sbkMinimize, sbkMaximize, sbkHelp };
// Which caption buttons show: bit 0 close, 1 minimize, 2 maximize, 3 help.
using TSystemButtons = TSet<TSystemButtonKind>;

// One caption button. It is a control of the owner form whose client-area
// bounds stay empty: it lives in the caption bar, at its box in window
// coordinates, and draws itself into the window's frame.
class RUduzUvorazuSystemButton : public TSpeedButton {
public:
    // Invisible, kind sbkClose, empty bounds; the creator sets the parent.
    explicit RUduzUvorazuSystemButton(RUduzUvorazu* AOwner);
    ~RUduzUvorazuSystemButton() override;

    std::string ClassName() const override { return "RUduzUvorazuSystemButton"; }

    TSystemButtonKind Kind() const { return kind_; }
    // A new kind is drawn at once; the current kind draws nothing.
    void SetKind(TSystemButtonKind K);

    // The box in window coordinates of the owner window; writing does not repaint.
    int BoxLeft() const { return boxLeft_; }
    int BoxTop() const { return boxTop_; }
    int BoxWidth() const { return boxWidth_; }
    int BoxHeight() const { return boxHeight_; }
    void SetBoxLeft(int value);
    void SetBoxTop(int value);
    void SetBoxWidth(int value);
    void SetBoxHeight(int value);
    RECT Box() const { return RECT{boxLeft_, boxTop_, boxLeft_ + boxWidth_, boxTop_ + boxHeight_}; }
    // Where a press counts for the button: the box grown by 2 pixels at top and
    // bottom, and for close also to the right, up to the bar's end.
    RECT HitArea() const;

    // Draws the button at its box into DC (window coordinates), with the glyph
    // the owner window's state asks for, pushed and greyed as the button is.
    void DrawButton(HDC DC);
    // Draws the button straight into the owner window.
    void Paint();

    // A push button named after its kind, at its box, shown while the bar shows it.
    void DescribeAccessible(TAccessibleDescription& description) const override;

protected:
    // The client area never shows the button.
    void Paint(platform::ClientCanvas&) override {}
    // A left press on an enabled button pushes it and starts tracking; moves
    // push or raise it as the cursor enters or leaves the hit area; the left
    // release ends tracking and clicks when it comes inside. They read the
    // cursor's position, not X and Y.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // The OnClick handler: sends the owner window the button's system command,
    // with the cursor's screen position in LParam.
    virtual void SystemButtonClick(TObject* Sender);

    TForm* OwnerForm;
    // Drawn pushed.
    bool Pressed = false;
    // A left press was accepted and its release is awaited.
    bool Tracking = false;

private:
    bool CursorInHitArea() const;

    TSystemButtonKind kind_ = sbkClose;
    int boxLeft_ = 0;
    int boxTop_ = 0;
    int boxWidth_ = 0;
    int boxHeight_ = 0;
};

class RUduzUvorazu : public TComponent {
public:
    // Attaches to AOwner, which must be a form (else Exception "The
    // ViviRurezor's owner must be a Form!"): takes over its window procedure,
    // removes WS_SYSMENU from its style and paints the bar.
    explicit RUduzUvorazu(TComponent* AOwner);
    // Gives the window its procedure and style back and lets the frame repaint.
    ~RUduzUvorazu() override;

    std::string ClassName() const override { return "RUduzUvorazu"; }

    // Every writer stores a different value and repaints; the font writers copy
    // the given font and always repaint.
    TColor ActiveBeginColor() const { return activeBeginColor_; }
    void SetActiveBeginColor(TColor value) { Write(activeBeginColor_, value); }
    TColor ActiveEndColor() const { return activeEndColor_; }
    void SetActiveEndColor(TColor value) { Write(activeEndColor_, value); }
    TColor ActiveFontColor() const { return activeFontColor_; }
    void SetActiveFontColor(TColor value) { Write(activeFontColor_, value); }
    TColor InactiveBeginColor() const { return inactiveBeginColor_; }
    void SetInactiveBeginColor(TColor value) { Write(inactiveBeginColor_, value); }
    TColor InactiveEndColor() const { return inactiveEndColor_; }
    void SetInactiveEndColor(TColor value) { Write(inactiveEndColor_, value); }
    TColor InactiveFontColor() const { return inactiveFontColor_; }
    void SetInactiveFontColor(TColor value) { Write(inactiveFontColor_, value); }
    const std::string& ApplicationName() const { return applicationName_; }
    void SetApplicationName(const std::string& value) { Write(applicationName_, value); }
    TFont& ApplicationNameFont() { return *applicationNameFont_; }
    void SetApplicationNameFont(const TFont& value);
    TFont& CaptionFont() { return *captionFont_; }
    void SetCaptionFont(const TFont& value);
    // The bar's two fonts follow the form's to a screen of another density.
    void ChangeScale(int m, int d) override;
    int NumColors() const { return numColors_; }
    void SetNumColors(int value) { Write(numColors_, value); }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value) { Write(autoSize_, value); }

    // Makes the platform recalculate and repaint the owner's frame, and with it
    // the bar. Call it after changing the form's caption text.
    void UpdateCaption();
    // For an MDI child, has the bars repainted once the layout is read.
    void Loaded() override;

protected:
    friend class RUduzUvorazuSystemButton;

    // The replacement window procedure; what it does not consume goes on to
    // the procedure it replaced, through CallOldWindowProc.
    void OwnerWindowProc(TMessage& Message);
    void CallOldWindowProc(TMessage& Message);
    // Whether the bar shows the active colours.
    bool IsFormActive();
    // A maximized MDI child carries WS_SYSMENU; these put the style saved at
    // construction back with or without it, keeping the placement.
    void AddSysMenuStyle();
    void RemoveSysMenuStyle();

    // The mouse on the bar (WM_NCMOUSEMOVE to WM_NCMBUTTONDBLCLK): buttons get
    // their messages, the icon and a right click open the system menu, double
    // clicks close or maximize, a minimized window is pressed or dragged.
    void CaptionMouse(TMessage& Message);
    // The visible button whose hit area holds P (window coordinates), or nullptr.
    RUduzUvorazuSystemButton* ButtonAt(POINT P);
    // Enables and grays the system menu's items for the window's state and
    // buttons; returns the menu.
    HMENU PrepareSystemMenu();
    // WM_COMMAND: a system menu item chosen becomes that system command.
    void MenuCommand(TMessage& Message);
    // WM_MOUSEMOVE and WM_LBUTTONUP of a minimized window's press or drag.
    void IconicMouseMove(TMessage& Message);
    void IconicButtonUp(TMessage& Message);
    // The mouse hook while a minimized window's menu is open: notes a double click.
    static LRESULT MouseHookProc(int Code, WPARAM WParam, LPARAM LParam);

    // Derives the bar's geometry from the window and places the buttons.
    void CalcLayout();
    // Lays out, composes the bar off screen and copies it into the window.
    void PaintCaption(bool Active);
    // The painting steps, each at window coordinates into DC.
    void PaintGradient(HDC DC, bool Active);
    void PaintIcon(HDC DC);
    void PaintText(HDC DC, bool Active);

    DWORD SavedStyle = 0;
    TBorderIcons FormBorderIcons;
    TForm* OwnerForm = nullptr;
    HWND OwnerHandle = nullptr;
    WNDPROC OldWindowProc = nullptr;
    WNDPROC WindowProcStub = nullptr;

    // Null once the owner window is destroyed.
    RUduzUvorazuSystemButton* CloseButton = nullptr;
    RUduzUvorazuSystemButton* MinimizeButton = nullptr;
    RUduzUvorazuSystemButton* MaximizeButton = nullptr;
    RUduzUvorazuSystemButton* HelpButton = nullptr;

    // The geometry of the last CalcLayout, in window coordinates.
    RECT CaptionRect;
    RECT IconRect;
    RECT ButtonsRect;
    RECT TextRect;
    TFormBorderStyle EffectiveBorderStyle = bsNone;
    TSystemButtons VisibleButtons;
    int FrameTop = 0;
    int FrameSide = 0;
    int CaptionHeight = 0;

    bool RightClickPending = false;
    DWORD IconClickTime = 0;
    bool IconicPressed = false;
    bool IconicDragging = false;
    POINT PressPoint;
    POINT DragAnchor;

private:
    template <typename T>
    void Write(T& field, const T& value) {
        if (field == value) return;
        field = value;
        UpdateCaption();
    }
    bool Designing() const { return (ComponentState() & csDesigning) != 0; }
    void PaintWindowFrame(TMessage& Message);
    void MDIChildSystemCommand(TMessage& Message);
    void SetSysMenuStyle(DWORD style);
    void PlaceButtons();
    void PlaceButton(RUduzUvorazuSystemButton* button, const RECT& box);
    void HideButton(RUduzUvorazuSystemButton* button);
    void OpenSystemMenuFromIcon(const RECT& W);
    void StartIconicPress(POINT P);
    void ShowIconicMenu();

    TColor activeBeginColor_ = clBlack;
    TColor activeEndColor_ = clBlack;
    TColor activeFontColor_ = clBlack;
    TColor inactiveBeginColor_ = clBlack;
    TColor inactiveEndColor_ = clBlack;
    TColor inactiveFontColor_ = clBlack;
    std::string applicationName_;
    std::unique_ptr<TFont> applicationNameFont_;
    std::unique_ptr<TFont> captionFont_;
    bool autoSize_ = false;
    int numColors_ = 0;
};
