#include "CaptionTestSupport.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace caption_tests {

void DeliverPostedMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

COLORREF WindowPixel(HWND window, int x, int y) {
    HDC dc = GetWindowDC(window);
    const COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return color;
}

std::vector<COLORREF> WindowPixels(HWND window, const RECT& area) {
    std::vector<COLORREF> pixels;
    HDC dc = GetWindowDC(window);
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(window, dc);
    return pixels;
}

void FillWindow(HWND window, const RECT& area, COLORREF color) {
    HDC dc = GetWindowDC(window);
    HBRUSH brush = CreateSolidBrush(color);
    HGDIOBJ previous = SelectObject(dc, brush);
    PatBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, PATCOPY);
    SelectObject(dc, previous);
    DeleteObject(brush);
    ReleaseDC(window, dc);
}

}  // namespace caption_tests
