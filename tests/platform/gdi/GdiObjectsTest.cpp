/*
 * Exercises device contexts and the objects selected into them: pattern fills, copies between
 * surfaces, selection, deletion and pixel reads. Most tests draw on the fixture's surface of 100
 * by 40 pixels and measure what changed, while the scaling tests build their own images with a
 * device pixel ratio. Objects follow a fixed life: create, select, put the previous object back,
 * and only then delete, because deletion is refused while an object is selected.
 */
#include "platform/gdi/GdiInternal.h"
#include "support/GdiTestSupport.h"

namespace {

using gdi_test::Rgb;

class GdiObjectsTest : public gdi_test::SurfaceTest {};

TEST_F(GdiObjectsTest, PatBlt_PatCopyFillsExactlyTheRectangleWithTheBrushColour) {
    Fill(dc_, 10, 5, 7, 3, RGB(200, 100, 50));

    EXPECT_EQ(PaintedBounds(), QRect(10, 5, 7, 3));
    EXPECT_EQ(surface_.pixel(10, 5), qRgb(200, 100, 50));
    // The far corner is the start plus the size less one: 10 + 7 - 1 = 16 and 5 + 3 - 1 = 7.
    EXPECT_EQ(surface_.pixel(16, 7), qRgb(200, 100, 50));
    EXPECT_EQ(GetPixel(dc_, 16, 7), RGB(200, 100, 50));
}

TEST_F(GdiObjectsTest, PatBlt_NegativeSizesExtendLeftAndUp) {
    Fill(dc_, 20, 10, -5, -4, RGB(1, 2, 3));

    // The start becomes the exclusive right and bottom edge: 20 - 5 = 15 and 10 - 4 = 6, so column
    // 20 and row 10 stay clear.
    EXPECT_EQ(PaintedBounds(), QRect(15, 6, 5, 4));
}

TEST_F(GdiObjectsTest, PatBlt_UnknownRasterOperationDrawsNothing) {
    // SRCCOPY needs a source, which PatBlt does not have.
    EXPECT_FALSE(PatBlt(dc_, 0, 0, 10, 10, SRCCOPY));
    EXPECT_EQ(PaintedPixels(surface_.rect()), 0);
}

// PatBlt writes whole-pixel fills itself instead of through a painter: at
// every device scale, inside a clip with a hole, and past the surface's edge,
// it must fill exactly the device pixels a painter fills.
TEST_F(GdiObjectsTest, PatBlt_PatCopyFillsTheDevicePixelsAPainterFillsAtEveryScale) {
    // It ends at row 27 of a surface 20 high, so the fill must be cut at the bottom. At scale 1.5
    // its left edge falls at 4.5 device pixels, where rounding decides which column is filled.
    const QRect area(3, 2, 30, 25);
    for (double ratio : {1.0, 2.0, 1.5}) {
        QImage patBlt(QSizeF(QSizeF(40, 20) * ratio).toSize(), QImage::Format_RGB32);
        patBlt.setDevicePixelRatio(ratio);
        patBlt.fill(kBackground);
        // Copied before either fill, so both images start with the same pixels and the same device
        // pixel ratio.
        QImage painted = patBlt.copy();
        HDC dc = platform::CreateSurfaceDC(patBlt);
        // ExcludeClipRect takes edges, QRect a position and size: 10, 5, 20, 8 is the 10 by 3 hole
        // cut from the painter's region below. The hole makes the clip more than one rectangle,
        // hence COMPLEXREGION.
        ASSERT_EQ(ExcludeClipRect(dc, 10, 5, 20, 8), COMPLEXREGION);
        Fill(dc, area.x(), area.y(), area.width(), area.height(), RGB(200, 100, 50));

        QPainter painter(&painted);
        QRegion clip = QRegion(0, 0, 40, 20).subtracted(QRegion(10, 5, 10, 3));
        painter.setClipRegion(clip);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(area, QColor(200, 100, 50));
        painter.end();

        EXPECT_EQ(patBlt, painted) << "device scale " << ratio;
        // Comparing the two images alone would also pass if neither had been filled, so one pixel
        // in the fill and one in the hole are checked by value.
        EXPECT_EQ(patBlt.pixel(QPoint(3, 2) * ratio), qRgb(200, 100, 50)) << ratio;
        EXPECT_EQ(patBlt.pixel(QPoint(15, 6) * ratio), kBackground) << ratio;
        EXPECT_TRUE(platform::ReleaseSurfaceDC(dc));
    }
}

TEST_F(GdiObjectsTest, BitBlt_CopiesAMemoryBitmapPixelForPixel) {
    HDC memory = CreateCompatibleDC(dc_);
    HBITMAP bitmap = CreateCompatibleBitmap(dc_, 8, 4);
    ASSERT_NE(memory, nullptr);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ previousBitmap = SelectObject(memory, bitmap);
    // Each column gets its own colour, so a shifted or mirrored copy can't pass.
    for (int x = 0; x < 8; ++x) Fill(memory, x, 0, 1, 4, RGB(BYTE(x * 30), 7, BYTE(255 - x)));

    ASSERT_TRUE(BitBlt(dc_, 50, 20, 8, 4, memory, 0, 0, SRCCOPY));

    EXPECT_EQ(PaintedBounds(), QRect(50, 20, 8, 4));
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 4; ++y) {
            EXPECT_EQ(GetPixel(dc_, 50 + x, 20 + y), GetPixel(memory, x, y)) << x << "," << y;
            EXPECT_EQ(GetPixel(dc_, 50 + x, 20 + y), RGB(BYTE(x * 30), 7, BYTE(255 - x)));
        }
    }
    // The bitmap must leave the context before it can be deleted.
    SelectObject(memory, previousBitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(memory));
}

// Under device scaling a window's surface has two device pixels per window
// pixel each way: a bitmap made for it has as many, and a copy between them
// moves every device pixel to its place.
TEST_F(GdiObjectsTest, BitBlt_BetweenDeviceScaledSurfacesKeepsEveryDevicePixel) {
    QImage window(QSize(40, 20) * 2, QImage::Format_RGB32);
    window.setDevicePixelRatio(2);
    window.fill(kBackground);
    HDC windowDC = platform::CreateSurfaceDC(window);
    HDC memory = CreateCompatibleDC(windowDC);
    // The size is in window pixels; at ratio 2 the bitmap holds 20 by 8 device pixels.
    HBITMAP bitmap = CreateCompatibleBitmap(windowDC, 10, 4);
    HGDIOBJ previousBitmap = SelectObject(memory, bitmap);
    Fill(memory, 0, 0, 10, 4, RGB(0, 0, 0));
    // A line half a window pixel thick, only the device can show.
    platform::gdi::PaintOn(memory, [](QPainter& painter) {
        // From 1 to 1.5 in window pixels is device row 2 alone.
        painter.fillRect(QRectF(0, 1, 10, 0.5), QColor(255, 255, 255));
    });

    ASSERT_TRUE(BitBlt(windowDC, 20, 10, 10, 4, memory, 0, 0, SRCCOPY));

    // The copy lands at device (40, 20), so the white row 2 arrives at 22 and black follows at 23.
    // The copy covers columns 40 to 59, and 60 is untouched.
    EXPECT_EQ(window.pixel(40, 22), qRgb(255, 255, 255));
    EXPECT_EQ(window.pixel(40, 23), qRgb(0, 0, 0));
    EXPECT_EQ(window.pixel(59, 21), qRgb(0, 0, 0));
    EXPECT_EQ(window.pixel(60, 22), kBackground);
    // GetPixel counts in window pixels, unlike QImage::pixel: column 29 is the last one copied.
    EXPECT_EQ(GetPixel(windowDC, 29, 13), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(windowDC, 30, 13), platform::gdi::ToColorRef(kBackground));
    SelectObject(memory, previousBitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_TRUE(platform::ReleaseSurfaceDC(windowDC));
}

// Copying between two places of one surface that overlap moves the pixels as
// they were before the copy, as scrolling needs.
TEST_F(GdiObjectsTest, BitBlt_WithinOneSurfaceCopiesThePixelsAsTheyWere) {
    for (int x = 0; x < 10; ++x) Fill(dc_, x, 0, 1, 2, RGB(BYTE(x * 20), 0, 0));

    // Source columns 0 to 6 overlap target columns 3 to 9. Copied in place from the left, column 6
    // would read column 3 after it was overwritten and get 0 instead of 60.
    ASSERT_TRUE(BitBlt(dc_, 3, 0, 7, 2, dc_, 0, 0, SRCCOPY));

    for (int x = 3; x < 10; ++x) {
        EXPECT_EQ(GetPixel(dc_, x, 0), RGB(BYTE((x - 3) * 20), 0, 0)) << x;
        EXPECT_EQ(GetPixel(dc_, x, 1), RGB(BYTE((x - 3) * 20), 0, 0)) << x;
    }
    EXPECT_EQ(GetPixel(dc_, 2, 0), RGB(40, 0, 0));
}

TEST_F(GdiObjectsTest, BitBlt_PartOutsideTheSourceLeavesTheDestinationAlone) {
    HDC memory = CreateCompatibleDC(dc_);
    HBITMAP bitmap = CreateCompatibleBitmap(dc_, 4, 4);
    HGDIOBJ previousBitmap = SelectObject(memory, bitmap);
    Fill(memory, 0, 0, 4, 4, RGB(9, 9, 9));

    // Only 2 by 2 pixels of the 4 by 4 bitmap lie beyond (2, 2). The call still succeeds, and the
    // rest of the 10 by 10 target keeps its pixels.
    ASSERT_TRUE(BitBlt(dc_, 10, 10, 10, 10, memory, 2, 2, SRCCOPY));

    EXPECT_EQ(PaintedBounds(), QRect(10, 10, 2, 2));
    SelectObject(memory, previousBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

TEST_F(GdiObjectsTest, SelectObject_ReturnsThePreviousObjectOfThatKind) {
    HBRUSH first = CreateSolidBrush(RGB(1, 1, 1));
    HBRUSH second = CreateSolidBrush(RGB(2, 2, 2));

    HGDIOBJ original = SelectObject(dc_, first);
    // A context starts with the stock white brush selected, and the handle returned is what
    // restores it later.
    EXPECT_EQ(original, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc_, second), first);
    EXPECT_EQ(SelectObject(dc_, original), second);

    EXPECT_TRUE(DeleteObject(first));
    EXPECT_TRUE(DeleteObject(second));
}

TEST_F(GdiObjectsTest, DeleteObject_RefusesAnObjectStillSelected) {
    HBRUSH brush = CreateSolidBrush(RGB(40, 50, 60));
    HGDIOBJ previous = SelectObject(dc_, brush);

    EXPECT_FALSE(DeleteObject(brush));
    // The refused deletion must leave the brush usable, so it is still drawn with.
    ASSERT_TRUE(PatBlt(dc_, 0, 0, 1, 1, PATCOPY));
    EXPECT_EQ(GetPixel(dc_, 0, 0), RGB(40, 50, 60));

    SelectObject(dc_, previous);
    EXPECT_TRUE(DeleteObject(brush));
    // Once deleted, a handle is refused instead of being freed twice.
    EXPECT_FALSE(DeleteObject(brush));
}

TEST_F(GdiObjectsTest, Bitmap_CanBeInOnlyOneMemoryContextAndNeverInAWindowContext) {
    HDC first = CreateCompatibleDC(dc_);
    HDC second = CreateCompatibleDC(dc_);
    HBITMAP bitmap = CreateCompatibleBitmap(dc_, 2, 2);

    EXPECT_EQ(SelectObject(dc_, bitmap), nullptr);
    HGDIOBJ previous = SelectObject(first, bitmap);
    // A memory context already has a bitmap when created, so null here can only mean refusal.
    EXPECT_NE(previous, nullptr);
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);

    // Selecting the earlier bitmap back is what frees this one for deletion.
    SelectObject(first, previous);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(first));
    EXPECT_TRUE(DeleteDC(second));
}

TEST_F(GdiObjectsTest, InvalidHandlesAreRefusedWithoutBeingTouched) {
    // Reading through address 1 would crash, so the calls have to recognise a bad handle by its
    // value alone.
    auto* madeUp = reinterpret_cast<HGDIOBJ>(std::uintptr_t{1});
    auto* madeUpDC = reinterpret_cast<HDC>(std::uintptr_t{1});

    EXPECT_EQ(SelectObject(dc_, madeUp), nullptr);
    EXPECT_FALSE(DeleteObject(madeUp));
    EXPECT_FALSE(PatBlt(madeUpDC, 0, 0, 1, 1, PATCOPY));
    EXPECT_EQ(CreateCompatibleDC(madeUpDC), nullptr);
    // DeleteDC does not end a surface's context; ReleaseSurfaceDC does that.
    EXPECT_FALSE(DeleteDC(dc_));
    EXPECT_EQ(CreateCompatibleBitmap(dc_, -1, 5), nullptr);
}

TEST_F(GdiObjectsTest, GetPixel_OutsideTheSurfaceIsInvalid) {
    // Columns run from 0 to 99, so 100 is the first one outside. The corner (99, 39) is still
    // inside and shows the untouched background.
    EXPECT_EQ(GetPixel(dc_, 100, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc_, -1, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc_, 99, 39), COLORREF(RGB(0x10, 0x20, 0x30)));
}

}  // namespace
