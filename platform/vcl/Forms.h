#pragma once
// Forms and the application object. A form's window record exists from its
// construction (components read the handle while the form loads); the native
// window only from its first showing, so an invisible helper form is cheap.

#include <memory>
#include <string>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

enum TFormBorderStyle : unsigned char {
    bsNone,
    bsSingle,
    bsSizeable,
    bsDialog,
    bsToolWindow,
    bsSizeToolWin
};
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter
};
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

class TFocusControl;

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    std::string ClassName() const override { return "TForm"; }

    const std::string& Caption() const { return caption_; }
    // The new caption shows at once, also as the native window's title.
    void SetCaption(const std::string& caption);

    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int width);
    void SetClientHeight(int height);

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool preview) { keyPreview_ = preview; }

    TFont* Font() { return &font_; }
    // Copies the given font's settings.
    void SetFont(const TFont& font) { font_.Assign(font); }
    // Whether the form is scaled from its design density to the screen's when loaded.
    bool Scaled() const { return scaled_; }
    void SetScaled(bool scaled) { scaled_ = scaled; }
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }
    // The height of a line of text in the form's font, in pixels.
    int TextHeight() const;
    // Scales the client size and every control's bounds by m / d.
    void ScaleBy(int m, int d);

    // Shows (OnShow first) or hides the form.
    void SetVisible(bool visible) override;
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Runs OnClose; then ends the program for the main form, or hides the form
    // (or what the handler chose). An error in OnClose ends the close there.
    void Close();

    const TNotifyEvent& OnCreate() const { return onCreate_; }
    void SetOnCreate(TNotifyEvent handler) { onCreate_ = std::move(handler); }
    const TCloseEvent& OnClose() const { return onClose_; }
    void SetOnClose(TCloseEvent handler) { onClose_ = std::move(handler); }
    const TNotifyEvent& OnShow() const { return onShow_; }
    void SetOnShow(TNotifyEvent handler) { onShow_ = std::move(handler); }
    const TNotifyEvent& OnActivate() const { return onActivate_; }
    void SetOnActivate(TNotifyEvent handler) { onActivate_ = std::move(handler); }
    const TNotifyEvent& OnDeactivate() const { return onDeactivate_; }
    void SetOnDeactivate(TNotifyEvent handler) { onDeactivate_ = std::move(handler); }

    // The icon its caption shows (empty: the application's).
    TIcon& Icon() { return icon_; }
    TFormStyle FormStyle() const { return formStyle_; }
    // An MDI child's window lives in the client area of the MDI form (the main
    // form when it is one, else the first on the screen); without an MDI form
    // it stays a top-level window. Another style makes it top-level again.
    void SetFormStyle(TFormStyle style);
    // What the window is now: minimized, maximized or neither.
    TWindowState WindowState() const;
    // For an MDI parent, the visible MDI child activated last; else nullptr.
    TForm* ActiveMDIChild() const;

    // Runs OnCreate once the form is built; an error in it is reported and the
    // creation completes.
    virtual void AfterConstruction();

    // The control that has the keyboard focus, or nullptr.
    TFocusControl* ActiveControl() const { return activeControl_; }
    // Gives control the focus (nullptr: no control); a control of another form,
    // or one that cannot take the focus, leaves the focus where it is.
    void SetActiveControl(TFocusControl* control);
    // Moves the focus to the next (or previous) tab stop in tab order, round
    // the end; the first (or last) when no control has the focus.
    void SelectNext(bool forward);

    // The main form is a frame, any other a dialog; both named by the caption.
    void DescribeAccessible(TAccessibleDescription& description) const override;

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    // The form's key events see a key first when KeyPreview is on, or when no
    // control has the focus; what they leave goes to the focused control.
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyPress(char& key) override;

private:
    friend class TWinControl;
    void ApplyWindowStyle();
    void PlaceForFirstShowing();

    std::string caption_;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
    TPosition position_ = poDesigned;
    bool keyPreview_ = false;
    TFont font_;
    bool scaled_ = true;
    int pixelsPerInch_ = 96;
    bool shownBefore_ = false;
    TFocusControl* activeControl_ = nullptr;
    TNotifyEvent onCreate_;
    TCloseEvent onClose_;
    TNotifyEvent onShow_;
    TNotifyEvent onActivate_;
    TNotifyEvent onDeactivate_;
    TIcon icon_;
    TFormStyle formStyle_ = fsNormal;
};

// The window style and extended style a form's border style and icons ask for.
void FormWindowStyle(TFormBorderStyle borderStyle, TBorderIcons icons, DWORD& style,
                     DWORD& exStyle);

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Starts the windowing system and installs the error report's message box.
    void Initialize();

    const std::string& Title() const { return title_; }
    // The title is the error report's caption and the application's display name.
    void SetTitle(const std::string& title);

    // Creates a form owned by the application and stores it in reference before
    // its OnCreate runs; the first form becomes the main form. An error in the
    // constructor leaves reference null and goes on to the caller.
    template <class T>
    void CreateForm(T*& reference) {
        reference = nullptr;
        T* form = new T(this);
        reference = form;
        if (!mainForm_) SetMainForm(form);
        form->AfterConstruction();
    }

    TForm* MainForm() const { return mainForm_; }
    // Shows the main form and runs the message loop until the program ends;
    // then releases the forms and the windowing system that Initialize started.
    void Run();
    // Ends the message loop.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The application window, made on first use. It stands for the program's
    // taskbar button: while it is hidden (ShowWindow with SW_HIDE) none of the
    // program's windows shows in the taskbar; SW_SHOW puts them back.
    HWND Handle();

    // The full path of the running program.
    std::string ExeName() const;
    // Shows the error in the application's error report.
    void HandleException(const std::exception& error);

    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show) { showHint_ = show; }

    // The program's icon, shown where a form has none.
    TIcon& Icon() { return icon_; }

private:
    friend class TForm;
    void SetMainForm(TForm* form);
    void ShutDown();
    void DestroyHandle();

    std::string title_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool showHint_ = true;
    TIcon icon_;
    HWND handle_ = nullptr;
    struct Native;
    std::unique_ptr<Native> native_;
};

extern TApplication* const Application;
