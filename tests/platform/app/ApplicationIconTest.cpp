#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "platform/app/ApplicationIcon.h"
#include "platform/app/IconPixels.h"
#include "support/GdiTestSupport.h"

namespace {

class ApplicationIconTest : public ::testing::Test {
protected:
    // QPixmap needs a running GUI application object, so one must exist before an icon is drawn.
    void SetUp() override { gdi_test::EnsureApplication(); }
};

TEST_F(ApplicationIconTest, ApplicationIcon_HasSharpPicturesForCaptionsTaskbarsAndLaunchers) {
    QIcon icon = platform::ApplicationIcon();

    ASSERT_FALSE(icon.isNull()) << "the icon resource is not linked into the program";
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {16, 24, 32, 48, 64, 128}) {
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size << " pixels";
    }
}

// The disc at 48 pixels, where it is drawn on its own grid: round, dark red
// and with a see-through spindle hole.
TEST_F(ApplicationIconTest, ApplicationIcon_IsADarkRedDiscWithAHoleInTheMiddle) {
    QImage picture = platform::ApplicationIcon()
                         .pixmap(QSize(48, 48))
                         .toImage()
                         .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(picture.size(), QSize(48, 48));

    struct Spot {
        const char* where;
        QPoint point;
        QRgb expected;
    };
    // Coordinates run from 0 to 47, so rows 8 and 39 lie equally far from the top and bottom
    // edges.
    const Spot spots[] = {
        {"top left corner", {0, 0}, qRgba(0, 0, 0, 0)},
        {"bottom right corner", {47, 47}, qRgba(0, 0, 0, 0)},
        {"spindle hole", {24, 24}, qRgba(0, 0, 0, 0)},
        {"face above the ring", {24, 8}, qRgba(128, 0, 0, 255)},
        {"face below the ring", {24, 39}, qRgba(128, 0, 0, 255)},
    };
    for (const Spot& spot : spots) {
        QRgb pixel = picture.pixel(spot.point);
        // Only alpha is compared here, since the colour of a fully transparent pixel is not
        // visible.
        if (qAlpha(spot.expected) == 0) {
            EXPECT_EQ(qAlpha(pixel), 0) << spot.where;
        } else {
            EXPECT_EQ(pixel, spot.expected) << spot.where << ": " << std::hex << pixel;
        }
    }
}

// The pictures the program reads without an image library are, pixel for
// pixel, the PNG pictures rendered from the drawing.
TEST_F(ApplicationIconTest, ApplicationIcon_PicturesAreTheRenderedPngPictures) {
    const QIcon icon = platform::ApplicationIcon();
    for (int size : {16, 24, 32, 48, 64, 128}) {
        SCOPED_TRACE(size);
        // Joined as adjacent string literals, so the macro must expand to a quoted path; the PNG
        // files must already be there when the test runs.
        const QString png = QStringLiteral(SPINDO_BINARY_DIR "/platform/icon/%1.png").arg(size);
        const QImage rendered(png);
        ASSERT_FALSE(rendered.isNull()) << png.toStdString();
        const QImage shown = icon.pixmap(QSize(size, size)).toImage();
        // Compared as premultiplied, the form in which any pixmap keeps them.
        EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  rendered.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

TEST_F(ApplicationIconTest, IconPixels_OnlyWholePicturesAreRead) {
    QImage picture(3, 2, QImage::Format_ARGB32_Premultiplied);
    picture.fill(qRgba(64, 0, 0, 128));
    const QByteArray bytes = platform::IconPixelsBytes(picture);
    EXPECT_EQ(platform::ReadIconPixels(bytes), picture);

    QByteArray tooLarge = bytes;
    tooLarge[4] = char(0xff);
    tooLarge[5] = char(0xff);
    const QByteArray damaged[] = {
        QByteArray(),
        bytes.left(11),
        bytes.chopped(1),
        bytes + '\0',
        QByteArray("PNG!") + bytes.mid(4),
        tooLarge,
    };
    for (const QByteArray& candidate : damaged) {
        SCOPED_TRACE(candidate.toHex().left(32).toStdString());
        EXPECT_TRUE(platform::ReadIconPixels(candidate).isNull());
    }
}

}  // namespace
