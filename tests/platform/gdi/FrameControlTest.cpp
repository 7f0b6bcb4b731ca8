/*
 * Draws small caption buttons with DrawFrameControl and inspects the pixels: bevel, face, glyph,
 * clipping and refused requests. A helper paints one button on a cleared surface and returns it as
 * an image, and another finds the bounding box of one colour in it. Expected colours are read from
 * the system colours at run time, so the tests hold under whatever palette is set.
 */
#include "support/GdiTestSupport.h"

namespace {

class FrameControlTest : public gdi_test::SurfaceTest {
protected:
    // Draws one 16 by 14 caption button at the left of a fresh surface and
    // returns that part of it.
    QImage Button(UINT state) {
        // Clearing first keeps an earlier button from showing through, since one test may draw
        // several on the same surface.
        surface_.fill(kBackground);
        RECT box{0, 0, 16, 14};
        EXPECT_TRUE(DrawFrameControl(dc_, &box, DFC_CAPTION, state));
        return surface_.copy(0, 0, 16, 14);
    }

    // The smallest rectangle holding the pixels of exactly this colour, or an empty one when there
    // are none. Two different shapes can share the same box.
    static QRect PixelsOf(const QImage& image, QRgb colour) {
        QRect bounds;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Uniting with a null rectangle gives the other one, so the first match needs no
                // special case.
                if (image.pixel(x, y) == colour) bounds |= QRect(x, y, 1, 1);
            }
        }
        return bounds;
    }

    static QRgb Sys(int index) { return gdi_test::Rgb(GetSysColor(index)); }
};

TEST_F(FrameControlTest, FillsTheWholeBoxWithARaisedBevelAndTheFace) {
    QImage button = Button(DFCS_CAPTIONCLOSE);

    // The surface was cleared before drawing, so 224 painted pixels mean that the button left no
    // gap and spilled nowhere.
    EXPECT_EQ(PaintedPixels(surface_.rect()), 16 * 14);
    EXPECT_EQ(button.pixel(15, 13), Sys(COLOR_3DDKSHADOW));
    EXPECT_EQ(button.pixel(1, 1), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(button.pixel(14, 12), Sys(COLOR_BTNSHADOW));
    // The bevel is two pixels thick, so the face begins at (2, 2). The inside is therefore 12 by
    // 10, the part the other tests cut out to search for glyphs without bevel pixels.
    EXPECT_EQ(button.pixel(2, 2), Sys(COLOR_BTNFACE));
}

TEST_F(FrameControlTest, PushedSinksTheBevelAndMovesTheGlyphByOnePixel) {
    QImage normal = Button(DFCS_CAPTIONCLOSE);
    QImage pushed = Button(DFCS_CAPTIONCLOSE | DFCS_PUSHED);

    EXPECT_NE(normal, pushed);
    EXPECT_EQ(pushed.pixel(0, 0), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(pushed.pixel(15, 13), Sys(COLOR_BTNHIGHLIGHT));
    QRect glyph = PixelsOf(normal.copy(2, 2, 12, 10), Sys(COLOR_BTNTEXT));
    QRect pushedGlyph = PixelsOf(pushed.copy(2, 2, 12, 10), Sys(COLOR_BTNTEXT));
    ASSERT_FALSE(glyph.isEmpty());
    // The bevel stays in place while the glyph moves right and down, so both boxes are taken from
    // the same cut-out.
    EXPECT_EQ(pushedGlyph, glyph.translated(1, 1));
}

TEST_F(FrameControlTest, InactiveGlyphIsGreyOverAWhiteShadow) {
    QImage active = Button(DFCS_CAPTIONMAX);
    QImage inactive = Button(DFCS_CAPTIONMAX | DFCS_INACTIVE);
    QImage inner = inactive.copy(2, 2, 12, 10);

    // The active button supplies the place where the grey glyph must be, as only the colour may
    // differ.
    QRect glyph = PixelsOf(active.copy(2, 2, 12, 10), Sys(COLOR_BTNTEXT));
    EXPECT_TRUE(PixelsOf(inner, Sys(COLOR_BTNTEXT)).isEmpty());
    EXPECT_EQ(PixelsOf(inner, Sys(COLOR_BTNSHADOW)), glyph);
    // The shadow shows below and right of the grey glyph.
    QRect shadow = PixelsOf(inner, Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(shadow.bottomRight(), glyph.bottomRight() + QPoint(1, 1));
}

TEST_F(FrameControlTest, EveryCaptionGlyphLooksDifferent) {
    const UINT kinds[] = {DFCS_CAPTIONCLOSE, DFCS_CAPTIONMIN, DFCS_CAPTIONMAX, DFCS_CAPTIONRESTORE,
                          DFCS_CAPTIONHELP};
    std::vector<QImage> drawn;
    for (UINT kind : kinds) drawn.push_back(Button(kind));

    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_FALSE(PixelsOf(drawn[i].copy(2, 2, 12, 10), Sys(COLOR_BTNTEXT)).isEmpty()) << i;
        // Comparing each image with the later ones covers all ten pairs. The buttons share size
        // and state flags, so a difference comes from the glyph.
        for (std::size_t j = i + 1; j < drawn.size(); ++j) EXPECT_NE(drawn[i], drawn[j]) << i << j;
    }
}

TEST_F(FrameControlTest, StaysInsideTheClipAndRefusesOtherControls) {
    RECT box{0, 0, 16, 14};
    // Right and bottom edges are exclusive: columns 0 to 7 are shut out, leaving 8 to 15 of the
    // button.
    ExcludeClipRect(dc_, 0, 0, 8, 14);

    EXPECT_TRUE(DrawFrameControl(dc_, &box, DFC_CAPTION, DFCS_CAPTIONHELP));
    EXPECT_EQ(PaintedBounds(), QRect(8, 0, 8, 14));

    EXPECT_FALSE(DrawFrameControl(dc_, &box, DFC_BUTTON, 0));
    // The caption glyph kinds run from 0 to 4, so 5 names none of them.
    EXPECT_FALSE(DrawFrameControl(dc_, &box, DFC_CAPTION, 5));
}

}  // namespace
