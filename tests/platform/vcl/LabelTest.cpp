/*
 * Tests TCustomLabel: its mouse events, capture, painting, sizing and tool tip. The fixture puts
 * one label on a form and logs its click, down and up events as strings in one list, so their
 * order can be checked. Input goes to the form's native window or as messages to its handle, at
 * points worked out from the label's position. Painting is judged from a copy of the window's
 * surface, by how close pixels come to the font colour.
 */
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/vcl/Labels.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/WindowLayer.h"
#include "platform/window/WindowSurface.h"
#include "support/WindowTestSupport.h"

namespace window_tests {
namespace {

const char* ButtonName(TMouseButton button) {
    // Whatever is neither left nor right is called "middle".
    return button == mbLeft ? "left" : button == mbRight ? "right" : "middle";
}

class LabelTest : public WindowTest {
protected:
    LabelTest() : form(MakeForm(100, 80)) {
        form->SetBorderIcons({});
        // The form owns the label and deletes it, so the test keeps a plain pointer.
        label = new TCustomLabel(form.get());
        label->SetBounds(10, 5, 60, 16);
        label->SetParent(form.get());
        label->SetOnClick([this](TObject*) { events.push_back("click"); });
        label->SetOnMouseDown([this](TObject*, TMouseButton button, TShiftState, int, int) {
            events.push_back(std::string("down ") + ButtonName(button));
        });
        label->SetOnMouseUp([this](TObject*, TMouseButton button, TShiftState, int, int) {
            events.push_back(std::string("up ") + ButtonName(button));
        });
    }

    // A point of the label in the native window's coordinates.
    QPoint InLabel(int x, int y) {
        // Goes from label to client to screen coordinates and then takes off the window's corner,
        // which leaves the frame included. InLabel(5, 5) is client point (15, 10) plus the offset
        // of the client area within the window.
        POINT p{x + label->Left(), y + label->Top()};
        ClientToScreen(form->Handle(), &p);
        RECT r;
        GetWindowRect(form->Handle(), &r);
        return QPoint(p.x - r.left, p.y - r.top);
    }
    QWidget* Native() { return platform::NativeWindowOf(form->Handle()); }

    // The label's area as the window shows it after a full repaint.
    QImage LabelImage() {
        // Painting first makes sure that a property set just before shows in the image. The copy
        // below is an image of its own, so later repaints do not change one that a test has kept.
        platform::PaintWholeWindow(form->Handle());
        const QImage& surface = platform::WindowImage(form->Handle());
        return surface.copy(QRect(InLabel(0, 0), QSize(label->Width(), label->Height())));
    }

    static int Distance(const QColor& a, const QColor& b) {
        // The sum of the three channel differences, from 0 for equal colours to 765 between black
        // and white.
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    }
    // Text is drawn smoothed: a pixel counts as ink when it is nearer the ink
    // colour than the form's face.
    static bool IsInk(const QColor& pixel, const QColor& ink) {
        return Distance(pixel, ink) <
               Distance(pixel, QGuiApplication::palette().color(QPalette::Button));
    }
    // How near the image comes to colour anywhere.
    static int NearestTo(const QImage& image, const QColor& colour) {
        // The largest possible distance, so any pixel can lower it. An empty image returns 765.
        int nearest = 3 * 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                nearest = std::min(nearest, Distance(image.pixelColor(x, y), colour));
        return nearest;
    }
    static int CountInk(const QImage& image, const QColor& ink) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) count += IsInk(image.pixelColor(x, y), ink);
        return count;
    }
    // The longest horizontal run of ink in any row.
    static int LongestInkRun(const QImage& image, const QColor& ink) {
        int longest = 0;
        for (int y = 0; y < image.height(); ++y) {
            // Starts again in each row, so ink at the end of one row is not joined to ink at the
            // start of the next.
            int run = 0;
            for (int x = 0; x < image.width(); ++x) {
                run = IsInk(image.pixelColor(x, y), ink) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        return longest;
    }

    std::unique_ptr<TForm> form;
    TCustomLabel* label;
    std::vector<std::string> events;
};

TEST_F(LabelTest, NewLabelShowsAccelCharsOnOneOpaqueLineWithTheDefaultCursor) {
    EXPECT_EQ(label->Caption(), "");
    EXPECT_TRUE(label->ShowAccelChar());
    EXPECT_FALSE(label->WordWrap());
    EXPECT_FALSE(label->Transparent());
    EXPECT_EQ(label->Color(), clBtnFace);
    EXPECT_EQ(label->Cursor(), crDefault);
}

struct PressCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    Qt::MouseButton button;
    bool releaseInside;
    std::vector<std::string> events;
};

class LabelPressTest : public LabelTest, public ::testing::WithParamInterface<PressCase> {};

// The release comes 60 pixels to the right of the label, outside it: the
// label holds the mouse, so the release still reaches it.
TEST_P(LabelPressTest, PressAndReleaseRaiseTheirEventsAndOnlyALeftReleaseOverTheLabelClicks) {
    const PressCase& c = GetParam();
    form->Show();
    QTest::mousePress(Native(), c.button, Qt::NoModifier, InLabel(5, 5));
    QTest::mouseMove(Native(), InLabel(c.releaseInside ? 6 : 120, 5));
    QTest::mouseRelease(Native(), c.button, Qt::NoModifier, InLabel(c.releaseInside ? 6 : 120, 5));
    EXPECT_EQ(events, c.events);
    // The capture must be gone after the release of any of the buttons, inside the label or
    // outside.
    EXPECT_EQ(GetCapture(), nullptr);
}

// On a left release over the label the click comes before the mouse-up event. The other buttons
// raise down and up but no click.
INSTANTIATE_TEST_SUITE_P(
    Buttons, LabelPressTest,
    ::testing::Values(
        PressCase{"LeftInside", Qt::LeftButton, true, {"down left", "click", "up left"}},
        PressCase{"LeftOutside", Qt::LeftButton, false, {"down left", "up left"}},
        PressCase{"RightInside", Qt::RightButton, true, {"down right", "up right"}},
        PressCase{"RightOutside", Qt::RightButton, false, {"down right", "up right"}},
        PressCase{"MiddleInside", Qt::MiddleButton, true, {"down middle", "up middle"}}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST_F(LabelTest, LeftButtonIsCapturedFromPressToRelease) {
    form->Show();
    QTest::mousePress(Native(), Qt::LeftButton, Qt::NoModifier, InLabel(5, 5));
    EXPECT_EQ(GetCapture(), form->Handle());
    QTest::mouseRelease(Native(), Qt::LeftButton, Qt::NoModifier, InLabel(5, 5));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(LabelTest, SecondPressOfADoubleClickDoesNotClickAgain) {
    // Messages carry client coordinates, so the label's own position is added and no frame offset:
    // (10 + 5, 5 + 5) = (15, 10).
    const LPARAM at = MAKELPARAM(label->Left() + 5, label->Top() + 5);
    SendMessageA(form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(form->Handle(), WM_LBUTTONUP, 0, at);
    // Windows sends this in place of a second WM_LBUTTONDOWN. The label reports it as another
    // press, but the release that follows gives only "up left".
    SendMessageA(form->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageA(form->Handle(), WM_LBUTTONUP, 0, at);
    EXPECT_EQ(events,
              (std::vector<std::string>{"down left", "click", "up left", "down left", "up left"}));
}

TEST_F(LabelTest, DisabledLabelGetsNoMouseEvents) {
    label->SetEnabled(false);
    form->Show();
    QTest::mouseClick(Native(), Qt::LeftButton, Qt::NoModifier, InLabel(5, 5));
    QTest::mouseClick(Native(), Qt::RightButton, Qt::NoModifier, InLabel(5, 5));
    EXPECT_TRUE(events.empty());
}

TEST_F(LabelTest, CaptionIsPaintedInTheFontColourAndUnderlinedWhenTheStyleSaysSo) {
    label->SetCaption("i      i");
    label->Font().SetHeight(-13);
    label->Font().SetColor(clRed);
    form->Show();
    const QImage plain = LabelImage();
    // Smoothing leaves the stems of the glyphs close to the font colour, while
    // text in another colour stays far from it.
    EXPECT_LT(NearestTo(plain, Qt::red), 120);
    // The caption is two thin stems with six spaces between them, so without an underline no run
    // of ink gets to 10 pixels. The underline also runs beneath the spaces and joins everything
    // into a run of 20 or more.
    EXPECT_LT(LongestInkRun(plain, Qt::red), 10);
    label->Font().SetStyle({fsUnderline});
    EXPECT_GE(LongestInkRun(LabelImage(), Qt::red), 20);
}

TEST_F(LabelTest, WithoutShowAccelCharAnAmpersandShowsAsItIs) {
    label->Font().SetColor(clBlack);
    form->Show();
    // With accelerators on, "&&" stands for one ampersand, while "&b" marks the b and shows no
    // ampersand. Turning them off must make "a&b" look exactly like the doubled text did.
    label->SetCaption("a&&b");
    const QImage doubled = LabelImage();
    label->SetCaption("a&b");
    const QImage accelerated = LabelImage();
    label->SetShowAccelChar(false);
    EXPECT_EQ(LabelImage(), doubled);
    EXPECT_NE(accelerated, doubled);
}

TEST_F(LabelTest, AutoSizeFitsTheLabelToItsTextInItsFontUnlessTurnedOff) {
    EXPECT_TRUE(label->AutoSize());
    label->Font().SetName("MS Sans Serif");
    label->Font().SetHeight(-13);
    label->SetCaption("Choose the CD-Audio device:");
    // Fitting changes only the size; the top left corner stays where SetBounds put it.
    EXPECT_EQ(label->Left(), 10);
    EXPECT_EQ(label->Top(), 5);
    EXPECT_EQ(label->Width(), 176);
    EXPECT_EQ(label->Height(), 16);
    // A change of font alone, with the same caption, has to fit the label again.
    label->Font().SetHeight(-10);
    EXPECT_EQ(label->Width(), 140);
    EXPECT_EQ(label->Height(), 13);
    label->SetCaption("");
    // An empty caption keeps the height of one line and some width, so the label never shrinks to
    // nothing.
    EXPECT_GT(label->Width(), 0);
    EXPECT_EQ(label->Height(), 13);

    label->SetAutoSize(false);
    // Set after AutoSize is off, so that neither the new caption nor the larger font may touch the
    // 60 by 16 any more.
    label->SetBounds(10, 5, 60, 16);
    label->SetCaption("Zubo Light Spindo, version 2.0.2");
    label->Font().SetHeight(-16);
    EXPECT_EQ(label->Width(), 60);
    EXPECT_EQ(label->Height(), 16);
}

TEST_F(LabelTest, WordWrapBreaksTheTextIntoLinesThatFitTheWidth) {
    // A fixed width: sizing itself to the text would leave nothing to wrap.
    label->SetAutoSize(false);
    label->SetBounds(10, 5, 40, 60);
    label->SetCaption("mmm mmm mmm mmm");
    label->Font().SetColor(clBlack);
    form->Show();
    auto inkBelowFirstLine = [&] {
        const QImage image = LabelImage();
        // Leaves out the top 25 rows, which hold the first line. Without wrapping the 35 rows
        // below are empty, and with it the words that do not fit into 40 pixels show up there.
        return CountInk(image.copy(0, 25, image.width(), image.height() - 25), Qt::black);
    };
    EXPECT_EQ(inkBelowFirstLine(), 0);
    label->SetWordWrap(true);
    EXPECT_GT(inkBelowFirstLine(), 0);
}

TEST_F(LabelTest, TransparentLabelLeavesTheFormFaceBehindItsText) {
    label->SetColor(clWhite);
    form->Show();
    // The caption is empty here, so the pixel shows the background alone. Once the label is
    // transparent, the white set above no longer counts and the form's face colour appears.
    EXPECT_EQ(LabelImage().pixelColor(1, 1), QColor(Qt::white));
    label->SetTransparent(true);
    EXPECT_EQ(LabelImage().pixelColor(1, 1), QGuiApplication::palette().color(QPalette::Button));
}

TEST_F(LabelTest, HintShowsAsTheToolTipOverTheLabel) {
    label->SetHint("Link to somewhere");
    label->SetShowHint(true);
    form->Show();
    POINT p{label->Left() + 5, label->Top() + 5};
    ClientToScreen(form->Handle(), &p);
    // The event needs the same point twice, relative to the native window and on the screen.
    // Sending it directly asks for the tip at once, without waiting for the pointer to rest.
    QHelpEvent help(QEvent::ToolTip, InLabel(5, 5), QPoint(p.x, p.y));
    QApplication::sendEvent(Native(), &help);
    EXPECT_EQ(QToolTip::text(), "Link to somewhere");
    // The tool tip belongs to the whole application, so it is hidden here and does not linger into
    // later tests.
    QToolTip::hideText();
}

}  // namespace
}  // namespace window_tests
