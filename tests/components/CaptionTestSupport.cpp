/*
 * Delivers queued messages and reads or paints pixels for the caption tests. Window pixels go
 * through a window DC, so the frame and bar are included, while expected pictures are drawn into a
 * memory bitmap. Both are read row by row, so their vectors compare directly.
 */
#include "CaptionTestSupport.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace caption_tests {

void DeliverPostedMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // The second pass delivers what handlers posted during the first.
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
    // A brush must be deselected before it can be deleted.
    SelectObject(dc, previous);
    DeleteObject(brush);
    ReleaseDC(window, dc);
}

std::vector<COLORREF> PixelsDrawn(const RECT& box, const std::function<void(HDC)>& draw) {
    HDC dc = CreateCompatibleDC(nullptr);
    // Sized to the box's right and bottom edges, not its width and height, so draw can use the
    // box's own coordinates.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, box.right, box.bottom);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    draw(dc);
    std::vector<COLORREF> pixels;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

std::vector<COLORREF> FrameControlPixels(const RECT& box, UINT state) {
    return PixelsDrawn(box, [&](HDC dc) {
        // DrawFrameControl takes a pointer to a modifiable rectangle, hence the copy.
        RECT r = box;
        DrawFrameControl(dc, &r, DFC_CAPTION, state);
    });
}

}  // namespace caption_tests
