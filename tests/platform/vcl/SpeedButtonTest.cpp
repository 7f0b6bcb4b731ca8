/*
 * Sends real Qt mouse events to a form's native window and checks how a TSpeedButton on it clicks,
 * stays down, paints its glyph and shows its hint. The button is windowless, so input, pixels and
 * hints all go through the form's handle, with InButton turning button points into window points.
 * Results are read from the click counter, the button's state and the window's image.
 */
#include <QTest>

#include "platform/vcl/Buttons.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/WindowLayer.h"
#include "platform/window/WindowSurface.h"
#include "support/WindowTestSupport.h"

namespace window_tests {
namespace {

class SpeedButtonTest : public WindowTest {
protected:
    SpeedButtonTest() : form(MakeForm(100, 80)) {
        form->SetBorderIcons({});
        // The form owns the button, so the raw pointer holds as long as the form does.
        button = new TSpeedButton(form.get());
        button->SetBounds(10, 0, 25, 25);
        button->SetParent(form.get());
        button->SetOnClick([this](TObject*) { ++clicks; });
    }

    // A point of the button in the native window's coordinates.
    QPoint InButton(int x, int y) {
        // Goes from button to client to screen coordinates, then takes off the window's corner, so
        // any frame around the client area is counted in. InButton(5, 5) starts as client point
        // (15, 5).
        POINT p{x + button->Left(), y + button->Top()};
        ClientToScreen(form->Handle(), &p);
        RECT r;
        GetWindowRect(form->Handle(), &r);
        return QPoint(p.x - r.left, p.y - r.top);
    }
    QWidget* Native() { return platform::NativeWindowOf(form->Handle()); }
    QImage& Surface() { return platform::WindowImage(form->Handle()); }

    std::unique_ptr<TForm> form;
    TSpeedButton* button;
    int clicks = 0;
};

TEST_F(SpeedButtonTest, ClickRunsOnClickOnlyWhenReleasedOverTheButton) {
    form->Show();
    QTest::mouseClick(Native(), Qt::LeftButton, Qt::NoModifier, InButton(5, 5));
    EXPECT_EQ(clicks, 1);
    QTest::mousePress(Native(), Qt::LeftButton, Qt::NoModifier, InButton(5, 5));
    EXPECT_TRUE(button->Pressed());
    // The button is 25 pixels wide, so x = 60 lies outside it. It comes up as the pointer leaves,
    // and the release there adds no click to the first one.
    QTest::mouseMove(Native(), InButton(60, 5));
    EXPECT_FALSE(button->Pressed());
    QTest::mouseRelease(Native(), Qt::LeftButton, Qt::NoModifier, InButton(60, 5));
    EXPECT_EQ(clicks, 1);
}

TEST_F(SpeedButtonTest, GroupedButtonTogglesDownWithAllowAllUpBeforeItsHandlerRuns) {
    button->SetGroupIndex(1);
    button->SetAllowAllUp(true);
    std::vector<bool> downInHandler;
    // Replaces the counting handler with one that reads Down while it runs, which shows that the
    // state has changed before the program hears of the click.
    button->SetOnClick([&](TObject*) { downInHandler.push_back(button->Down()); });
    form->Show();
    QTest::mouseClick(Native(), Qt::LeftButton, Qt::NoModifier, InButton(5, 5));
    QTest::mouseClick(Native(), Qt::LeftButton, Qt::NoModifier, InButton(5, 5));
    EXPECT_EQ(downInHandler, (std::vector<bool>{true, false}));
}

TEST_F(SpeedButtonTest, DownNeedsAGroupAndAllowAllUpToComeUp) {
    button->SetDown(true);
    EXPECT_FALSE(button->Down());  // no group: never down
    button->SetGroupIndex(1);
    button->SetDown(true);
    button->SetDown(false);
    EXPECT_TRUE(button->Down());  // a group without AllowAllUp keeps one down
    auto* other = new TSpeedButton(form.get());
    other->SetParent(form.get());
    other->SetGroupIndex(1);
    // Both buttons have the same parent and group, so pressing one brings the other up, which
    // SetDown(false) alone could not do.
    other->SetDown(true);
    EXPECT_FALSE(button->Down());
    EXPECT_TRUE(other->Down());
}

TEST_F(SpeedButtonTest, GlyphTransparentColourIsTheBottomLeftPixelUnlessGiven) {
    const TBitmap glyph = BitmapFromArt({"#.", ".#"}, {{'#', RGB(128, 0, 0)}, {'.', RGB(0, 0, 0)}});
    // The bottom-left pixel is the first character of the last row, a '.', hence black. The
    // top-left one is '#', so the two corners cannot be confused.
    EXPECT_EQ(glyph.TransparentColor(), RGB(0, 0, 0));
    // The colour is set on a copy because glyph is const; an explicit colour then wins over the
    // corner pixel.
    TBitmap fixed = glyph;
    fixed.SetTransparentColor(RGB(128, 0, 0));
    EXPECT_EQ(fixed.TransparentColor(), RGB(128, 0, 0));
}

TEST_F(SpeedButtonTest, GlyphPaintsItsColourAndLetsTheFaceShowThroughTheTransparentOnes) {
    std::vector<std::string> art(16, std::string(16, '.'));
    // A single coloured pixel in a field of '.', whose bottom-left corner makes black the
    // transparent colour. The neighbour checked below would be black if transparency failed.
    art[8][8] = '#';
    button->SetGlyph(BitmapFromArt(art, {{'#', RGB(128, 0, 0)}, {'.', RGB(0, 0, 0)}}));
    form->Show();
    // A disabled button shows the glyph's shape in the shadow colour.
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        button->SetEnabled(enabled);
        button->Invalidate();
        // Runs the pending repaint, so the pixels read next belong to the state just set.
        QCoreApplication::processEvents();
        // The 16-pixel glyph sits centred in the 25-pixel button: its (8, 8) is at (12, 12).
        const QPoint shape = InButton(12, 12), face = InButton(11, 12);
        const QPalette palette = QGuiApplication::palette();
        EXPECT_EQ(Surface().pixel(shape),
                  enabled ? qRgb(128, 0, 0) : palette.color(QPalette::Dark).rgb());
        EXPECT_EQ(Surface().pixel(face), palette.color(QPalette::Button).rgb());
    }
}

TEST_F(SpeedButtonTest, HintShowsOnlyWithShowHint) {
    button->SetHint("Play");
    button->SetShowHint(false);
    // These are client points: the button covers x from 10 to 34, so 12 is on it and 60 is not.
    EXPECT_EQ(platform::WindowHintAt(form->Handle(), POINT{12, 5}), "");
    button->SetShowHint(true);
    // Setting ShowHint on the button itself ends its following of the parent's setting.
    EXPECT_FALSE(button->ParentShowHint());
    EXPECT_EQ(platform::WindowHintAt(form->Handle(), POINT{12, 5}), "Play");
    EXPECT_EQ(platform::WindowHintAt(form->Handle(), POINT{60, 5}), "");
}

}  // namespace
}  // namespace window_tests
