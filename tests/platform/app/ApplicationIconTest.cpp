#include <gtest/gtest.h>

#include <QImage>

#include "platform/app/ApplicationIcon.h"
#include "support/GdiTestSupport.h"

namespace {

class ApplicationIconTest : public ::testing::Test {
protected:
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
    const Spot spots[] = {
        {"top left corner", {0, 0}, qRgba(0, 0, 0, 0)},
        {"bottom right corner", {47, 47}, qRgba(0, 0, 0, 0)},
        {"spindle hole", {24, 24}, qRgba(0, 0, 0, 0)},
        {"face above the ring", {24, 8}, qRgba(128, 0, 0, 255)},
        {"face below the ring", {24, 39}, qRgba(128, 0, 0, 255)},
    };
    for (const Spot& spot : spots) {
        QRgb pixel = picture.pixel(spot.point);
        if (qAlpha(spot.expected) == 0) {
            EXPECT_EQ(qAlpha(pixel), 0) << spot.where;
        } else {
            EXPECT_EQ(pixel, spot.expected) << spot.where << ": " << std::hex << pixel;
        }
    }
}

}  // namespace
