// The caption bar's texts: the application name followed directly by the
// caption text, cut with an ellipsis, sized to the bar, in the bar's colours.
// The bar is one flat white band, so every other pixel is text.

#include <algorithm>

#include "CaptionTestSupport.h"

namespace caption_tests {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// Fixture for one caption bar. Each test must call Build first, because caption_ is null and form_
// empty until then. Paint may then be called repeatedly on the same bar, which is how a test
// compares pictures of different texts.
class CaptionTextTest : public CaptionTest {
protected:
    // Both begin colours are white, so an inactive bar has the same background as an active one.
    // The caption gets form_ as its owner, so no test deletes it.
    void Build(int width) {
        form_ = MakeForm(bsSingle, {}, width, 60);
        caption_ = new TestCaption(form_.get());
        caption_->SetNumColors(1);
        caption_->SetActiveBeginColor(clWhite);
        caption_->SetInactiveBeginColor(clWhite);
        caption_->SetActiveFontColor(clBlack);
        TFont font;
        font.SetName("MS Sans Serif");
        font.SetHeight(-13);
        font.SetCharset(DEFAULT_CHARSET);
        font.SetStyle({fsBold});
        caption_->SetApplicationNameFont(font);
        // Clearing the style leaves only the application name bold. The name must therefore be
        // measured with its own font, as NameWidth does.
        font.SetStyle({});
        caption_->SetCaptionFont(font);
    }

    // The text area's pixels, row by row, after painting name and caption.
    std::vector<COLORREF> Paint(const std::string& name, const std::string& text,
                                bool active = true) {
        caption_->SetApplicationName(name);
        form_->SetCaption(text);
        caption_->PaintCaption(active);
        return WindowPixels(form_->Handle(), caption_->TextRect);
    }
    int TextWidth() const { return caption_->TextRect.right - caption_->TextRect.left; }
    int TextHeight() const { return caption_->TextRect.bottom - caption_->TextRect.top; }
    // Pixels arrive row by row, so column x is found at y * width + x: in an area 100 wide, x 5 of
    // row 2 is element 205. The index uses the current TextRect, so the picture must have been
    // taken at that same size.
    std::vector<COLORREF> Column(const std::vector<COLORREF>& pixels, int x) const {
        std::vector<COLORREF> column;
        for (int y = 0; y < TextHeight(); ++y) column.push_back(pixels[y * TextWidth() + x]);
        return column;
    }
    // Looks at columns fromX up to but not including toX, so an empty range has no ink.
    bool HasInk(const std::vector<COLORREF>& pixels, int fromX, int toX) const {
        for (int x = fromX; x < toX; ++x) {
            const std::vector<COLORREF> column = Column(pixels, x);
            if (std::any_of(column.begin(), column.end(), [](COLORREF c) { return c != kWhite; }))
                return true;
        }
        return false;
    }
    // The width DrawTextA measures for text in the application name's font.
    int NameWidth(const std::string& name) {
        HDC dc = CreateCompatibleDC(nullptr);
        HFONT font = platform::CreateFontOf(caption_->ApplicationNameFont());
        HGDIOBJ previous = SelectObject(dc, font);
        RECT r{0, 0, 0, 0};
        // DT_CALCRECT measures without drawing and widens the rectangle to fit the text. As r.left
        // stays 0, r.right is the width.
        DrawTextA(dc, name.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE);
        // The font has to be deselected before it is deleted, since GDI does not free an object
        // that a device context still holds.
        SelectObject(dc, previous);
        DeleteObject(font);
        DeleteDC(dc);
        return r.right;
    }

    std::unique_ptr<TForm> form_;
    TestCaption* caption_ = nullptr;
};

TEST_F(CaptionTextTest, CaptionTextStartsExactlyWhereTheNameEnds) {
    Build(300);
    const int w = NameWidth("Zubo");
    // A width near zero would leave the name's columns almost unchecked in the first loop below.
    ASSERT_GT(w, 10);
    const std::vector<COLORREF> both = Paint("Zubo", " Light Spindo");
    // This picture is the reference for the second loop: if the name were 30 wide, column 35 of
    // the joint picture would have to equal column 5 here. The last w columns of this one have no
    // counterpart and stay uncompared.
    const std::vector<COLORREF> textOnly = Paint("", " Light Spindo");
    const std::vector<COLORREF> nameOnly = Paint("Zubo", "");
    // Two blank pictures would also compare equal, so both references must contain ink first.
    ASSERT_TRUE(HasInk(nameOnly, 0, w));
    ASSERT_TRUE(HasInk(textOnly, 0, TextWidth()));

    for (int x = 0; x < w; ++x) ASSERT_EQ(Column(both, x), Column(nameOnly, x)) << "x " << x;
    // Without a name the caption text starts at the text area's left edge; with
    // one, exactly the name's width further right.
    for (int x = w; x < TextWidth(); ++x)
        ASSERT_EQ(Column(both, x), Column(textOnly, x - w)) << "x " << x;
}

TEST_F(CaptionTextTest, NameWiderThanTheAreaIsCutWithAnEllipsisAndHidesTheCaption) {
    Build(106);
    const std::string name = "Zubo Zubo Zubo Zubo Zubo";
    // If the name fitted, nothing would be cut and the checks below would test another case.
    ASSERT_GT(NameWidth(name), TextWidth());
    const std::vector<COLORREF> withCaption = Paint(name, " Light Spindo");
    const std::vector<COLORREF> withoutCaption = Paint(name, "");
    // Equality of the whole area means the caption text adds not one pixel once the name fills it.
    EXPECT_EQ(withCaption, withoutCaption);
    EXPECT_TRUE(HasInk(withCaption, TextWidth() - 12, TextWidth())) << "the ellipsis at the end";
    const RECT& text = caption_->TextRect;
    for (COLORREF pixel : WindowPixels(
             form_->Handle(), RECT{text.right, text.top, caption_->CaptionRect.right, text.bottom}))
        ASSERT_EQ(pixel, kWhite) << "nothing right of the text area";
}

TEST_F(CaptionTextTest, AutoSizeGivesBothTextsTheBarsHeightLessFive) {
    Build(300);
    auto paintWithHeight = [&](bool autoSize, int height) {
        caption_->SetAutoSize(autoSize);
        caption_->ApplicationNameFont().SetHeight(height);
        caption_->CaptionFont().SetHeight(height);
        return Paint("Zubo", " Light Spindo");
    };
    // The text area is 14 high, and 14 less 5 is 9, so a fixed height of -9 serves as the
    // reference. Automatic sizing must reach it both from a larger font (-30) and from a smaller
    // one (-8).
    ASSERT_EQ(TextHeight(), 14);
    const std::vector<COLORREF> fitted = paintWithHeight(false, -9);
    EXPECT_EQ(paintWithHeight(true, -30), fitted);
    EXPECT_EQ(paintWithHeight(true, -8), fitted);
    // The counter-check: without automatic sizing another height does change the picture, so the
    // two equalities above mean something.
    EXPECT_NE(paintWithHeight(false, -13), fitted);
}

TEST_F(CaptionTextTest, TextsTakeTheBarsFontColourNotTheFonts) {
    Build(300);
    caption_->SetActiveFontColor(TColor(RGB(200, 0, 0)));
    caption_->SetInactiveFontColor(TColor(RGB(0, 150, 0)));
    // Blue is used by neither bar state, so a single blue pixel would show that a font's own
    // colour got through.
    caption_->ApplicationNameFont().SetColor(clBlue);
    caption_->CaptionFont().SetColor(clBlue);
    for (bool active : {true, false}) {
        SCOPED_TRACE(active ? "active" : "inactive");
        const std::vector<COLORREF> pixels = Paint("Zubo", " Light Spindo", active);
        const COLORREF wanted = active ? RGB(200, 0, 0) : RGB(0, 150, 0);
        const COLORREF other = active ? RGB(0, 150, 0) : RGB(200, 0, 0);
        // Counts exact matches only, so blended edge pixels do not matter as long as some pixels
        // carry the full colour.
        EXPECT_NE(std::count(pixels.begin(), pixels.end(), wanted), 0);
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), other), 0);
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), RGB(0, 0, 255)), 0);
    }
}

}  // namespace
}  // namespace caption_tests
