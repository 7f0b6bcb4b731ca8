// The caption bar component as an object: attaching to its form, its
// properties, and the style changes it makes to the form's window.

#include "components/radeCap.h"

#include "platform/vcl/ScreenObject.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win32/MulDiv.h"
#include "platform/win32/Placement.h"

namespace {

// Frame changes that leave the window where it is.
constexpr UINT kKeepPlace = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;

// A null owner fails the cast just as a non-form does, so both end in the exception before any
// window is touched.
TForm* RequireForm(TComponent* owner) {
    auto* form = dynamic_cast<TForm*>(owner);
    if (!form) throw Exception("The ViviRurezor's owner must be a Form!");
    return form;
}

}  // namespace

RUduzUvorazu::RUduzUvorazu(TComponent* AOwner) : TComponent(AOwner) {
    OwnerForm = RequireForm(AOwner);
    FormBorderIcons = OwnerForm->BorderIcons();
    OwnerHandle = OwnerForm->Handle();

    // The buttons are created before the window procedure is replaced, so the new procedure finds
    // them set from its first message. This one needs no SetKind because sbkClose is the initial
    // kind.
    CloseButton = new RUduzUvorazuSystemButton(this);
    CloseButton->SetParent(OwnerForm);
    MinimizeButton = new RUduzUvorazuSystemButton(this);
    MinimizeButton->SetKind(sbkMinimize);
    MinimizeButton->SetParent(OwnerForm);
    MaximizeButton = new RUduzUvorazuSystemButton(this);
    MaximizeButton->SetKind(sbkMaximize);
    MaximizeButton->SetParent(OwnerForm);
    HelpButton = new RUduzUvorazuSystemButton(this);
    HelpButton->SetKind(sbkHelp);
    HelpButton->SetParent(OwnerForm);

    OldWindowProc = reinterpret_cast<WNDPROC>(GetWindowLongA(OwnerHandle, GWL_WNDPROC));
    WindowProcStub = MakeObjectInstance([this](TMessage& message) { OwnerWindowProc(message); });
    SetWindowLongA(OwnerHandle, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProcStub));

    // These go straight into the fields: the setters would call UpdateCaption for each change,
    // while the two fonts do not exist yet.
    activeBeginColor_ = clNavy;
    activeEndColor_ = clBlue;
    activeFontColor_ = clWhite;
    inactiveBeginColor_ = clGray;
    inactiveEndColor_ = clSilver;
    inactiveFontColor_ = clSilver;
    applicationName_.clear();
    numColors_ = 64;
    autoSize_ = false;

    captionFont_ = std::make_unique<TFont>();
    captionFont_->Assign(*OwnerForm->Font());
    captionFont_->SetStyle({});
    applicationNameFont_ = std::make_unique<TFont>();
    applicationNameFont_->Assign(*OwnerForm->Font());
    applicationNameFont_->SetStyle({fsBold});

    // Without WS_SYSMENU the platform draws neither the system icon nor its
    // caption buttons; the bar draws its own.
    SavedStyle = static_cast<DWORD>(GetWindowLongA(OwnerHandle, GWL_STYLE));
    if (!Designing()) SetWindowLongA(OwnerHandle, GWL_STYLE, SavedStyle & ~WS_SYSMENU);

    CalcLayout();
    PaintCaption(IsFormActive());

    RightClickPending = false;
    IconClickTime = 0;
}

RUduzUvorazu::~RUduzUvorazu() {
    // When the form goes, its window has gone first and these calls do nothing.
    SetWindowLongA(OwnerHandle, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(OldWindowProc));
    // The window has to stop pointing at the stub before the stub is freed; otherwise its next
    // message would call released memory.
    FreeObjectInstance(WindowProcStub);
    SetWindowLongA(OwnerHandle, GWL_STYLE, SavedStyle);
    applicationNameFont_.reset();
    captionFont_.reset();
    SetWindowPos(OwnerHandle, nullptr, 0, 0, 0, 0, kKeepPlace | SWP_SHOWWINDOW);
}

void RUduzUvorazu::SetApplicationNameFont(const TFont& value) {
    applicationNameFont_->Assign(value);
    UpdateCaption();
}

void RUduzUvorazu::SetCaptionFont(const TFont& value) {
    captionFont_->Assign(value);
    UpdateCaption();
}

void RUduzUvorazu::ChangeScale(int m, int d) {
    // MulDiv rounds to the nearest integer and keeps the sign: a height of -12 with m = 120 and d
    // = 96 becomes -15. Both fonts are changed directly, so one UpdateCaption serves for the two.
    applicationNameFont_->SetHeight(MulDiv(applicationNameFont_->Height(), m, d));
    captionFont_->SetHeight(MulDiv(captionFont_->Height(), m, d));
    UpdateCaption();
}

void RUduzUvorazu::UpdateCaption() {
    // The platform answers with a WM_NCPAINT, which repaints the bar.
    SetWindowPos(OwnerHandle, nullptr, 0, 0, 0, 0, kKeepPlace | SWP_FRAMECHANGED);
}

void RUduzUvorazu::Loaded() {
    TComponent::Loaded();
    if (OwnerForm->FormStyle() != fsMDIChild) return;
    // A maximized child shares its bar with the MDI parent's, which then needs
    // repainting too.
    int count = 0;
    TForm* mdiParent = nullptr;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TForm* form = Screen->Forms(i);
        if (form->FormStyle() == fsMDIForm) {
            ++count;
            mdiParent = form;
        }
        if (form->FormStyle() == fsMDIChild && form->WindowState() == wsMaximized) ++count;
    }
    // An MDI form and each maximized child add one to count: one of each gives 2 and the parent
    // repaints too, while an MDI form alone gives 1 and only this child does. The pointer test
    // covers two maximized children with no MDI form found.
    if (count >= 2 && mdiParent) PostMessageA(mdiParent->Handle(), WM_NCPAINT, 0, 0);
    PostMessageA(OwnerHandle, WM_NCPAINT, 0, 0);
}

bool RUduzUvorazu::IsFormActive() {
    const bool active = GetActiveWindow() == OwnerHandle;
    if (OwnerForm->FormStyle() == fsMDIChild) {
        TForm* mainForm = Application->MainForm();
        // The platform reports the MDI main form, not the child, as the active window, so the
        // child counts as active when it is the active child of an active main form.
        // HandleAllocated comes first so that Handle() is not asked to create a window.
        if (mainForm && mainForm->ActiveMDIChild() == OwnerForm && mainForm->HandleAllocated() &&
            GetActiveWindow() == mainForm->Handle())
            return true;
    }
    return active;
}

void RUduzUvorazu::AddSysMenuStyle() { SetSysMenuStyle(SavedStyle); }

void RUduzUvorazu::RemoveSysMenuStyle() { SetSysMenuStyle(SavedStyle & ~WS_SYSMENU); }

void RUduzUvorazu::SetSysMenuStyle(DWORD style) {
    WINDOWPLACEMENT placement;
    placement.length = sizeof(WINDOWPLACEMENT);
    // The saved style carries the show state from construction, so writing it back could
    // contradict a window maximized since; the placement is therefore read first and restored
    // afterwards. While designing, the style stays untouched.
    GetWindowPlacement(OwnerHandle, &placement);
    if (!Designing()) SetWindowLongA(OwnerHandle, GWL_STYLE, style);
    SetWindowPlacement(OwnerHandle, &placement);
}
