// The caption buttons' drawing: the glyph follows the kind and the owner
// window's state at each paint, greyed when disabled; a new kind is drawn at once.

#include "CaptionTestSupport.h"

namespace caption_tests {
namespace {

// A box 16 pixels wide and 14 high, away from the corner so that a drawing that ignores left or
// top would miss it.
constexpr RECT kBox{20, 4, 36, 18};

// Turns the edges into a position and a size, since the button has writers for width and height
// and none is used here for right or bottom.
void PlaceAtBox(RUduzUvorazuSystemButton& button) {
    button.SetBoxLeft(kBox.left);
    button.SetBoxTop(kBox.top);
    button.SetBoxWidth(kBox.right - kBox.left);
    button.SetBoxHeight(kBox.bottom - kBox.top);
}

enum class WindowState { Normal, Minimized, Maximized };

// One drawing: expected is the DFCS_ state whose standard frame control must match the button
// pixel for pixel.
struct DrawCase {
    const char* name;
    TSystemButtonKind kind;
    WindowState state;
    bool enabled;
    UINT expected;
};

// Test parameters print as their names.
void PrintTo(const DrawCase& c, std::ostream* out) { *out << c.name; }

// The restore glyph replaces a button's own glyph only in the state that button leads to: minimize
// keeps its glyph on a maximized window. Disabling adds DFCS_INACTIVE to the glyph instead of
// replacing it.
const DrawCase kDrawCases[] = {
    {"close", sbkClose, WindowState::Normal, true, DFCS_CAPTIONCLOSE},
    {"minimize", sbkMinimize, WindowState::Normal, true, DFCS_CAPTIONMIN},
    {"minimize_while_minimized", sbkMinimize, WindowState::Minimized, true, DFCS_CAPTIONRESTORE},
    {"minimize_while_maximized", sbkMinimize, WindowState::Maximized, true, DFCS_CAPTIONMIN},
    {"maximize", sbkMaximize, WindowState::Normal, true, DFCS_CAPTIONMAX},
    {"maximize_while_maximized", sbkMaximize, WindowState::Maximized, true, DFCS_CAPTIONRESTORE},
    {"maximize_disabled", sbkMaximize, WindowState::Normal, false, DFCS_CAPTIONMAX | DFCS_INACTIVE},
    {"help", sbkHelp, WindowState::Normal, true, DFCS_CAPTIONHELP},
};

class CaptionButtonDrawTest : public CaptionTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(CaptionButtonDrawTest, DrawsTheGlyphOfItsKindAndTheWindowsState) {
    const DrawCase& c = GetParam();
    auto form = MakeForm(bsSingle, {biSystemMenu, biMinimize, biMaximize, biHelp});
    auto* caption = new TestCaption(form.get());
    // The state changes after the button was created and nothing tells the button, so it has to
    // look at the window when it draws.
    if (c.state == WindowState::Minimized) ShowWindow(form->Handle(), SW_MINIMIZE);
    if (c.state == WindowState::Maximized) ShowWindow(form->Handle(), SW_SHOWMAXIMIZED);
    // The kind picks the button by index; the assertion on Kind() below catches an order that no
    // longer matches the enum.
    RUduzUvorazuSystemButton* buttons[] = {caption->CloseButton, caption->MinimizeButton,
                                           caption->MaximizeButton, caption->HelpButton};
    RUduzUvorazuSystemButton& button = *buttons[c.kind];
    ASSERT_EQ(button.Kind(), c.kind);
    button.SetEnabled(c.enabled);
    PlaceAtBox(button);
    EXPECT_EQ(PixelsDrawn(kBox, [&](HDC dc) { button.DrawButton(dc); }),
              FrameControlPixels(kBox, c.expected));
}

INSTANTIATE_TEST_SUITE_P(Kinds, CaptionButtonDrawTest, ::testing::ValuesIn(kDrawCases),
                         [](const auto& info) { return std::string(info.param.name); });

using CaptionButtonTest = CaptionTest;

TEST_F(CaptionButtonTest, SetKind_DrawsANewKindAtOnceAndTheSameKindNotAtAll) {
    auto form = MakeForm(bsSingle, {});
    auto* caption = new TestCaption(form.get());
    RUduzUvorazuSystemButton& button = *caption->HelpButton;
    PlaceAtBox(button);
    // A colour the control would not be drawn in shows up any painting over the box.
    FillWindow(form->Handle(), kBox, RGB(1, 2, 3));

    // The help button already has this kind, so each pixel must keep the fill colour.
    button.SetKind(sbkHelp);
    for (COLORREF pixel : WindowPixels(form->Handle(), kBox)) ASSERT_EQ(pixel, RGB(1, 2, 3));

    // No paint is requested here: the new glyph has to be in the window by the time SetKind
    // returns.
    button.SetKind(sbkClose);
    EXPECT_EQ(WindowPixels(form->Handle(), kBox), FrameControlPixels(kBox, DFCS_CAPTIONCLOSE));
}

TEST_F(CaptionButtonTest, PaintCaption_DrawsTheVisibleButtonsIntoTheBar) {
    auto form = MakeForm(bsSingle, {biSystemMenu, biMinimize}, 200, 100);
    auto* caption = new TestCaption(form.get());
    caption->PaintCaption(true);
    const RECT box = caption->MaximizeButton->Box();
    // biMaximize is missing from the icons but biMinimize is there, so the maximize button is
    // visible and disabled.
    const std::vector<COLORREF> expected = FrameControlPixels(box, DFCS_CAPTIONMAX | DFCS_INACTIVE);
    EXPECT_EQ(WindowPixels(form->Handle(), box), expected) << "maximize, greyed";
}

}  // namespace
}  // namespace caption_tests
