// The caption bar's colour gradient, read back from the window's surface. The
// form is bsSingle, 106 pixels wide, without border icons: the bar runs from
// x 3 to 103 (100 pixels) and from y 3 to 21, and shows no icon or buttons.

#include <QApplication>
#include <QPalette>

#include "CaptionTestSupport.h"

namespace caption_tests {
namespace {

// In window coordinates, with the right and bottom edges exclusive: the bar's rows are 3 to 20, so
// kBarBottom - 1 is its last row and kBarBottom the first row below it.
constexpr int kBarLeft = 3;
constexpr int kBarTop = 3;
constexpr int kBarBottom = 21;

struct Sample {
    int x;  // from the bar's left end
    COLORREF color;
};

// The active flag picks both the pair of colours the test sets and the state it paints, so a case
// leaves the other pair at its defaults.
struct GradientCase {
    const char* name;
    bool active;
    TColor begin, end;
    int numColors;
    std::vector<Sample> samples;
};

// Test parameters print as their names.
void PrintTo(const GradientCase& c, std::ostream* out) { *out << c.name; }

COLORREF Blue(int b) { return RGB(0, 0, b); }
COLORREF Grey(int v) { return RGB(v, v, v); }
COLORREF Red(int r) { return RGB(r, 0, 0); }

// The samples follow two rules. Band i of n starts at i * 100 / n, rounded, and its colour is
// begin + (end - begin) * i / (n - 1), rounded. With 64 bands, band 32 starts at pixel 50 and has
// blue 128 + 127 * 32 / 63 = 192.5, hence 193. With three bands the edges are 33 and 67, and the
// middle colour is 200 - 100 / 2 = 150. A single band has no n - 1 to divide by and takes the
// begin colour.
const GradientCase kGradientCases[] = {
    {"active_default_64_bands",
     true,
     clNavy,
     clBlue,
     64,
     {{0, Blue(128)},
      {1, Blue(128)},
      {2, Blue(130)},
      {50, Blue(193)},
      {51, Blue(193)},
      {98, Blue(255)},
      {99, Blue(255)}}},
    {"inactive_default_64_bands",
     false,
     clGray,
     clSilver,
     64,
     {{0, Grey(128)},
      {2, Grey(129)},
      {48, Grey(159)},
      {49, Grey(159)},
      {50, Grey(161)},
      {99, Grey(192)}}},
    {"descending_three_bands",
     true,
     TColor(Red(200)),
     TColor(Red(100)),
     3,
     {{0, Red(200)},
      {32, Red(200)},
      {33, Red(150)},
      {66, Red(150)},
      {67, Red(100)},
      {99, Red(100)}}},
    {"one_band_of_the_begin_colour",
     true,
     clNavy,
     clBlue,
     1,
     {{0, Blue(128)}, {50, Blue(128)}, {99, Blue(128)}}},
    // Without bands the bar shows the blank of the bitmap it is composed in.
    {"no_bands_for_zero",
     true,
     clNavy,
     clBlue,
     0,
     {{0, RGB(0, 0, 0)}, {50, RGB(0, 0, 0)}, {99, RGB(0, 0, 0)}}},
    {"no_bands_for_negative",
     false,
     clGray,
     clSilver,
     -5,
     {{0, RGB(0, 0, 0)}, {50, RGB(0, 0, 0)}, {99, RGB(0, 0, 0)}}},
};

class CaptionGradientTest : public CaptionTest, public ::testing::WithParamInterface<GradientCase> {
protected:
    void SetUp() override {
        form_ = MakeForm(bsSingle, {});
        // The form is the caption's owner, so caption_ is never deleted here and is valid only as
        // long as form_ lives.
        caption_ = new TestCaption(form_.get());
    }
    HWND Window() { return form_->Handle(); }

    std::unique_ptr<TForm> form_;
    TestCaption* caption_ = nullptr;
};

TEST_P(CaptionGradientTest, BandsCoverTheBarInTheirColours) {
    const GradientCase& c = GetParam();
    if (c.active) {
        caption_->SetActiveBeginColor(c.begin);
        caption_->SetActiveEndColor(c.end);
    } else {
        caption_->SetInactiveBeginColor(c.begin);
        caption_->SetInactiveEndColor(c.end);
    }
    caption_->SetNumColors(c.numColors);
    // A marker colour that no case expects inside the bar. It tells pixels the paint never reached
    // from painted ones: with no bands the bar must read black, not the marker.
    FillWindow(Window(), RECT{0, 0, 106, 60}, RGB(1, 2, 3));
    caption_->PaintCaption(c.active);

    for (const Sample& s : c.samples) {
        SCOPED_TRACE("x " + std::to_string(s.x));
        // First, middle and last row of the bar, since a band has to fill the full height in one
        // colour.
        for (int y : {kBarTop, 12, kBarBottom - 1})
            EXPECT_EQ(WindowPixel(Window(), kBarLeft + s.x, y), s.color) << "y " << y;
    }
    // Column 103 is the first one past the bar. A last band rounded one pixel too wide would
    // overwrite the marker here.
    EXPECT_EQ(WindowPixel(Window(), kBarLeft + 100, 12), RGB(1, 2, 3)) << "right of the bar";
    EXPECT_EQ(WindowPixel(Window(), kBarLeft, kBarBottom), RGB(1, 2, 3)) << "below the bar";
}

INSTANTIATE_TEST_SUITE_P(Colours, CaptionGradientTest, ::testing::ValuesIn(kGradientCases),
                         [](const auto& info) { return std::string(info.param.name); });

using CaptionBandEdgeTest = CaptionTest;

TEST_F(CaptionBandEdgeTest, SixtyFourBandsOnAHundredPixelsChangeColourAtTheRoundedEdges) {
    auto form = MakeForm(bsSingle, {});
    auto* caption = new TestCaption(form.get());
    caption->PaintCaption(true);
    // One row of exactly 100 pixels, so an index into it is also the offset from the bar's left
    // end.
    const std::vector<COLORREF> row =
        WindowPixels(form->Handle(), RECT{kBarLeft, 12, kBarLeft + 100, 13});
    std::vector<int> edges;
    // The first six edges are 1.56, 3.13, 4.69, 6.25, 7.81 and 9.38, which round to 2, 3, 5, 6, 8
    // and 9. Truncating them would give 1, 3, 4, 6, 7 and 9 instead.
    for (int x = 1; x < 10; ++x)
        if (row[x] != row[x - 1]) edges.push_back(x);
    EXPECT_EQ(edges, (std::vector<int>{2, 3, 5, 6, 8, 9}));
    for (COLORREF pixel : row) {
        EXPECT_EQ(GetRValue(pixel), 0);
        EXPECT_EQ(GetGValue(pixel), 0);
    }
}

TEST_F(CaptionBandEdgeTest, SystemColoursAreResolvedAtEachPaint) {
    auto form = MakeForm(bsSingle, {});
    auto* caption = new TestCaption(form.get());
    caption->SetActiveBeginColor(clBtnFace);
    // One band fills the bar with the begin colour alone, so the sampled pixel is the system
    // colour itself and not a blend with the end colour.
    caption->SetNumColors(1);
    caption->PaintCaption(true);
    EXPECT_EQ(WindowPixel(form->Handle(), kBarLeft + 50, 12), GetSysColor(COLOR_BTNFACE));

    const QPalette original = QApplication::palette();
    QPalette changed = original;
    changed.setColor(QPalette::Button, QColor(10, 200, 30));
    QApplication::setPalette(changed);
    // No setter is called between the two paints. The new colour can only appear if the caption
    // keeps clBtnFace as it is and looks it up while painting.
    caption->PaintCaption(true);
    const COLORREF repainted = WindowPixel(form->Handle(), kBarLeft + 50, 12);
    // The palette belongs to the whole application, so it is put back before the check and later
    // tests see the original one.
    QApplication::setPalette(original);
    EXPECT_EQ(repainted, RGB(10, 200, 30));
}

}  // namespace
}  // namespace caption_tests
