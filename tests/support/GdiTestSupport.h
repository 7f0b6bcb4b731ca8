#pragma once
// Shared by the painting tests: an application object (system colours and
// fonts need one) and a window-like surface with a device context on it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SurfaceDC.h"
#include "support/QtApplication.h"

namespace gdi_test {

// The one application object of the test program, shared with the window
// tests; it lives to the end, since Qt's devices outlive a static one.
inline void EnsureApplication() { testing_support::EnsureQtApplication(); }

inline QRgb Rgb(COLORREF color) {
    return qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

// A surface filled with a known background and a context drawing on it.
class SurfaceTest : public ::testing::Test {
protected:
    static constexpr QRgb kBackground = 0xFF102030;

    void SetUp() override {
        EnsureApplication();
        surface_ = QImage(100, 40, QImage::Format_RGB32);
        surface_.fill(kBackground);
        dc_ = platform::CreateSurfaceDC(surface_);
        ASSERT_NE(dc_, nullptr);
        handlesAtStart_ = platform::LiveGdiHandles();
    }
    void TearDown() override {
        EXPECT_EQ(platform::LiveGdiHandles(), handlesAtStart_) << "a test leaked a handle";
        EXPECT_TRUE(platform::ReleaseSurfaceDC(dc_));
        EXPECT_FALSE(platform::ReleaseSurfaceDC(dc_));
    }

    // Fills a rectangle of the surface with a solid colour through the calls
    // the program uses.
    void Fill(HDC dc, int x, int y, int width, int height, COLORREF color) {
        HBRUSH brush = CreateSolidBrush(color);
        HGDIOBJ previous = SelectObject(dc, brush);
        ASSERT_TRUE(PatBlt(dc, x, y, width, height, PATCOPY));
        SelectObject(dc, previous);
        ASSERT_TRUE(DeleteObject(brush));
    }

    // How many pixels of the rectangle differ from the background.
    int PaintedPixels(const QRect& area) const {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (surface_.pixel(x, y) != kBackground) ++count;
            }
        }
        return count;
    }

    // The rectangle around every pixel that differs from the background.
    QRect PaintedBounds() const {
        QRect bounds;
        for (int y = 0; y < surface_.height(); ++y) {
            for (int x = 0; x < surface_.width(); ++x) {
                if (surface_.pixel(x, y) != kBackground) bounds |= QRect(x, y, 1, 1);
            }
        }
        return bounds;
    }

    QImage surface_;
    HDC dc_ = nullptr;
    std::size_t handlesAtStart_ = 0;
};

}  // namespace gdi_test
