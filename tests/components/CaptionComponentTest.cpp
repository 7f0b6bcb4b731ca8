// The caption bar as an object: its owner, the window style and procedure it
// takes over and gives back, its properties and their writers.

#include "CaptionTestSupport.h"
#include "platform/vcl/SysUtils.h"

namespace caption_tests {
namespace {

using CaptionComponentTest = CaptionTest;

TEST_F(CaptionComponentTest, Create_OwnerThatIsNoFormRaisesAndLeavesNoComponent) {
    // A real component that is not a form, so that the check is on the owner's type and not merely
    // on null.
    TComponent plainOwner(nullptr);
    for (TComponent* owner : {static_cast<TComponent*>(nullptr), &plainOwner}) {
        SCOPED_TRACE(owner ? "plain component" : "no owner");
        try {
            // The result is not kept: the constructor is expected to throw, and the language then
            // frees the memory itself.
            new RUduzUvorazu(owner);
            ADD_FAILURE() << "no error raised";
        } catch (const Exception& error) {
            EXPECT_STREQ(error.what(), "The ViviRurezor's owner must be a Form!");
        }
        // The base class is already built when the error is raised, so its destruction has to take
        // the component off the owner's list again.
        EXPECT_EQ(plainOwner.ComponentCount(), 0);
    }
}

TEST_F(CaptionComponentTest, Create_RemovesSysMenuStyleAndDestroyGivesStyleAndProcedureBack) {
    auto form = MakeForm(bsSingle, {biSystemMenu, biMinimize});
    HWND window = form->Handle();
    // Both values are read before the caption exists, as they are what its destruction must bring
    // back.
    const LONG_PTR styleBefore = GetWindowLongA(window, GWL_STYLE);
    const LONG_PTR procedureBefore = GetWindowLongA(window, GWL_WNDPROC);
    // Without the system menu style at the start, its removal below would prove nothing.
    ASSERT_TRUE(styleBefore & WS_SYSMENU);

    auto* caption = new TestCaption(form.get());
    EXPECT_EQ(caption->SavedStyle, static_cast<DWORD>(styleBefore));
    // Just the one style bit may change; the rest of the style has to stay as it was.
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE), styleBefore & ~LONG_PTR(WS_SYSMENU));
    EXPECT_NE(GetWindowLongA(window, GWL_WNDPROC), procedureBefore);

    // Deleted by hand while the form is still alive. The form owns the caption, so it has to be
    // off the form's list afterwards, or the form would delete it a second time.
    delete caption;
    // The frame is given back with a SetWindowPos that also shows the window.
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE), styleBefore | WS_VISIBLE);
    EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), procedureBefore);
    EXPECT_EQ(form->ComponentCount(), 0);
    EXPECT_EQ(form->ControlCount(), 0) << "the caption buttons left the form";
}

TEST_F(CaptionComponentTest, Create_SetsDefaultsAndCopiesTheFormFont) {
    auto form = MakeForm(bsSingle, {});
    // The font is set before the caption is created because the copy is made during construction.
    form->Font()->SetName("Arial");
    form->Font()->SetHeight(-17);
    form->Font()->SetStyle({fsItalic});
    auto* caption = new RUduzUvorazu(form.get());
    EXPECT_EQ(caption->ActiveBeginColor(), clNavy);
    EXPECT_EQ(caption->ActiveEndColor(), clBlue);
    EXPECT_EQ(caption->ActiveFontColor(), clWhite);
    EXPECT_EQ(caption->InactiveBeginColor(), clGray);
    EXPECT_EQ(caption->InactiveEndColor(), clSilver);
    EXPECT_EQ(caption->InactiveFontColor(), clSilver);
    EXPECT_EQ(caption->ApplicationName(), "");
    EXPECT_EQ(caption->NumColors(), 64);
    EXPECT_FALSE(caption->AutoSize());
    for (TFont* font : {&caption->ApplicationNameFont(), &caption->CaptionFont()}) {
        EXPECT_EQ(font->Name(), "Arial");
        EXPECT_EQ(font->Height(), -17);
    }
    // Name and height come from the form but the style does not: the italic set above is replaced
    // by bold for the application name and by no style for the caption.
    EXPECT_EQ(caption->ApplicationNameFont().Style(), TFontStyles{fsBold});
    EXPECT_EQ(caption->CaptionFont().Style(), TFontStyles{});
}

TEST_F(CaptionComponentTest, Create_ButtonsAreInvisibleFormControlsWithEmptyBounds) {
    auto form = MakeForm(bsSingle, {});
    auto* caption = new TestCaption(form.get());
    ASSERT_EQ(form->ControlCount(), 4);
    const TSystemButtonKind kinds[] = {sbkClose, sbkMinimize, sbkMaximize, sbkHelp};
    RUduzUvorazuSystemButton* buttons[] = {caption->CloseButton, caption->MinimizeButton,
                                           caption->MaximizeButton, caption->HelpButton};
    for (int i = 0; i < 4; ++i) {
        // Each button has two ties: the form holds it as a control, in the order of creation,
        // while the caption owns it and so decides how long it lives.
        EXPECT_EQ(form->Controls(i), buttons[i]);
        EXPECT_EQ(buttons[i]->Owner(), caption);
        EXPECT_EQ(buttons[i]->Kind(), kinds[i]);
        EXPECT_FALSE(buttons[i]->Visible()) << "the panel's bar shows no buttons";
        // The control's bounds stay empty even though the button exists.
        const RECT bounds = buttons[i]->BoundsRect();
        EXPECT_EQ(bounds.right - bounds.left, 0);
        EXPECT_EQ(bounds.bottom - bounds.top, 0);
    }
}

// One property's pair of writes: writeSame gives the value the property already has, writeNew a
// different one.
struct Writer {
    const char* name;
    std::function<void(RUduzUvorazu&)> writeSame;
    std::function<void(RUduzUvorazu&)> writeNew;
};

TEST_F(CaptionComponentTest, Writers_RepaintOnlyForANewValueButFontsAlways) {
    auto form = MakeForm(bsSingle, {});
    auto* caption = new RUduzUvorazu(form.get());
    form->Show();
    // The log is attached after the form is shown, so paints caused by showing it are not counted.
    MessageLog log(form->Handle());
    // Each writeSame repeats a constructor default, such as 64 colours or clNavy, so a changed
    // default has to be changed here too.
    const Writer writers[] = {
        {"ActiveBeginColor", [](RUduzUvorazu& c) { c.SetActiveBeginColor(clNavy); },
         [](RUduzUvorazu& c) { c.SetActiveBeginColor(clRed); }},
        {"ActiveEndColor", [](RUduzUvorazu& c) { c.SetActiveEndColor(clBlue); },
         [](RUduzUvorazu& c) { c.SetActiveEndColor(clRed); }},
        {"ActiveFontColor", [](RUduzUvorazu& c) { c.SetActiveFontColor(clWhite); },
         [](RUduzUvorazu& c) { c.SetActiveFontColor(clRed); }},
        {"InactiveBeginColor", [](RUduzUvorazu& c) { c.SetInactiveBeginColor(clGray); },
         [](RUduzUvorazu& c) { c.SetInactiveBeginColor(clRed); }},
        {"InactiveEndColor", [](RUduzUvorazu& c) { c.SetInactiveEndColor(clSilver); },
         [](RUduzUvorazu& c) { c.SetInactiveEndColor(clRed); }},
        {"InactiveFontColor", [](RUduzUvorazu& c) { c.SetInactiveFontColor(clSilver); },
         [](RUduzUvorazu& c) { c.SetInactiveFontColor(clRed); }},
        {"ApplicationName", [](RUduzUvorazu& c) { c.SetApplicationName(""); },
         [](RUduzUvorazu& c) { c.SetApplicationName("Zubo"); }},
        {"NumColors", [](RUduzUvorazu& c) { c.SetNumColors(64); },
         [](RUduzUvorazu& c) { c.SetNumColors(8); }},
        {"AutoSize", [](RUduzUvorazu& c) { c.SetAutoSize(false); },
         [](RUduzUvorazu& c) { c.SetAutoSize(true); }},
    };
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        // Cleared once for each property and not between its two writes, so the final count of 1
        // covers both: none for the same value, one for the new.
        log.messages.clear();
        writer.writeSame(*caption);
        EXPECT_EQ(log.Count(WM_NCPAINT), 0);
        writer.writeNew(*caption);
        EXPECT_EQ(log.Count(WM_NCPAINT), 1);
    }
    EXPECT_EQ(caption->ApplicationName(), "Zubo");
    EXPECT_EQ(caption->NumColors(), 8);

    // A separate object with equal contents, then the caption's own font handed back to it.
    // Neither changes anything, yet each write must repaint, which makes two.
    TFont same;
    same.Assign(caption->CaptionFont());
    log.messages.clear();
    caption->SetCaptionFont(same);
    caption->SetApplicationNameFont(caption->ApplicationNameFont());
    EXPECT_EQ(log.Count(WM_NCPAINT), 2);
}

TEST_F(CaptionComponentTest, FontWriters_CopyTheGivenFont) {
    auto form = MakeForm(bsSingle, {});
    auto* caption = new RUduzUvorazu(form.get());
    TFont given;
    given.SetName("Courier");
    given.SetHeight(-20);
    caption->SetCaptionFont(given);
    // The given font changes after the write; were the caption holding on to that object, its
    // height would now read -30.
    given.SetHeight(-30);
    EXPECT_EQ(caption->CaptionFont().Name(), "Courier");
    EXPECT_EQ(caption->CaptionFont().Height(), -20) << "a copy, not the given object";
}

}  // namespace
}  // namespace caption_tests
