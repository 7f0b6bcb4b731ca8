/*
 * Covers icon handles from loading to destruction: the shared stock icon, resized copies, icons
 * made from an image, and the TIcon object that owns a handle. Drawing is judged by the box of
 * pixels it changes on the test surface. Ownership is judged by DestroyIcon, which succeeds once
 * for a copy and fails for the stock icon or a handle already freed.
 */
#include "platform/vcl/Graphics.h"
#include "support/GdiTestSupport.h"

namespace {

class IconsTest : public gdi_test::SurfaceTest {};

TEST_F(IconsTest, StockApplicationIconIsSharedAndSurvivesDestroyIcon) {
    HICON stock = LoadIconA(nullptr, IDI_APPLICATION);

    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(LoadIconA(nullptr, IDI_APPLICATION), stock);
    // The stock icon is shared by its users, so destroying it is refused and it can still be drawn
    // afterwards.
    EXPECT_FALSE(DestroyIcon(stock));
    EXPECT_TRUE(DrawIconEx(dc_, 0, 0, stock, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(32513)), nullptr);
}

TEST_F(IconsTest, CopyImage_ResizedCopyIsDrawnAtItsOwnSize) {
    HICON stock = LoadIconA(nullptr, IDI_APPLICATION);
    HICON copy = CopyImage(stock, IMAGE_ICON, 14, 12, LR_COPYFROMRESOURCE);
    ASSERT_NE(copy, nullptr);

    // Zero width and height ask for the icon's own size, so the 14 by 12 result comes from the
    // copy and not from scaling here.
    ASSERT_TRUE(DrawIconEx(dc_, 20, 10, copy, 0, 0, 0, nullptr, DI_NORMAL));

    QRect painted = PaintedBounds();
    EXPECT_FALSE(painted.isEmpty());
    EXPECT_TRUE(QRect(20, 10, 14, 12).contains(painted));
    // The picture reaches close to the edges of its box: it was resized, not cut.
    EXPECT_GE(painted.width(), 12);
    EXPECT_GE(painted.height(), 9);
    EXPECT_TRUE(DestroyIcon(copy));
    // A copy belongs to the caller and is freed once; the second call finds the handle gone.
    EXPECT_FALSE(DestroyIcon(copy));
}

TEST_F(IconsTest, CopyImage_ZeroSizeKeepsTheIconsOwnSize) {
    HICON copy = CopyImage(LoadIconA(nullptr, IDI_APPLICATION), IMAGE_ICON, 0, 0, 0);

    ASSERT_TRUE(DrawIconEx(dc_, 0, 0, copy, 0, 0, 0, nullptr, DI_NORMAL));

    // The stock icon fits a 32 by 32 box. The width check below rules out a copy that was silently
    // made smaller.
    EXPECT_TRUE(QRect(0, 0, 32, 32).contains(PaintedBounds()));
    EXPECT_GT(PaintedBounds().width(), 24);
    DestroyIcon(copy);
}

TEST_F(IconsTest, CopyImage_RefusesOtherImageTypesAndUnknownIcons) {
    HICON stock = LoadIconA(nullptr, IDI_APPLICATION);

    EXPECT_EQ(CopyImage(stock, 0, 16, 16, 0), nullptr);
    // A handle that was never issued yields null, as a wrong image type does.
    EXPECT_EQ(CopyImage(reinterpret_cast<HICON>(std::uintptr_t{8}), IMAGE_ICON, 16, 16, 0),
              nullptr);
}

TEST_F(IconsTest, IconFromImageBlendsOverTheSurfaceAndKeepsItsPixels) {
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // The single opaque pixel shows both position and blending: drawn at (50, 20), it lands at
    // (51, 22), and the fifteen transparent ones leave the surface alone.
    picture.setPixel(1, 2, qRgba(255, 0, 0, 255));
    HICON icon = platform::CreateIconFromImage(picture);
    ASSERT_NE(icon, nullptr);

    ASSERT_TRUE(DrawIconEx(dc_, 50, 20, icon, 0, 0, 0, nullptr, DI_NORMAL));

    EXPECT_EQ(PaintedBounds(), QRect(51, 22, 1, 1));
    EXPECT_EQ(GetPixel(dc_, 51, 22), RGB(255, 0, 0));
    EXPECT_EQ(platform::QIconOf(icon).availableSizes().value(0), QSize(4, 4));
    DestroyIcon(icon);
}

TEST_F(IconsTest, IconDrawingHonoursTheClip) {
    // The icon is drawn from column 0, so without the clip it would reach into columns 0 to 9.
    ExcludeClipRect(dc_, 0, 0, 10, 40);

    DrawIconEx(dc_, 0, 0, LoadIconA(nullptr, IDI_APPLICATION), 0, 0, 0, nullptr, DI_NORMAL);

    EXPECT_GE(PaintedBounds().left(), 10);
}

TEST(TIconTest, OwnsItsHandleAndReleasesItWhenReplaced) {
    gdi_test::EnsureApplication();
    HICON first = CopyImage(LoadIconA(nullptr, IDI_APPLICATION), IMAGE_ICON, 16, 16, 0);
    HICON second = CopyImage(LoadIconA(nullptr, IDI_APPLICATION), IMAGE_ICON, 16, 16, 0);
    {
        TIcon icon;
        EXPECT_TRUE(icon.Empty());
        // SetHandle hands the icon over to the object. The next call frees the first one, which is
        // why DestroyIcon then refuses it, and the caller must not destroy either handle itself.
        icon.SetHandle(first);
        icon.SetHandle(second);
        EXPECT_EQ(icon.Handle(), second);
        EXPECT_FALSE(DestroyIcon(first));
    }
    // The object's destructor ran at the end of the block and freed the handle it still held.
    EXPECT_FALSE(DestroyIcon(second));
}

}  // namespace
