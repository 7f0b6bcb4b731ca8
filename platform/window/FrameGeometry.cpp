/*
 * Derives every frame rectangle from the style bits, the outer size and the system metrics, and
 * keeps no state. LayoutFrame fixes the border and caption first, then the client area, and then
 * places the boxes inside the caption. HitTestFrame reads that finished layout, so it needs the
 * same style and size the layout was made with.
 */
#include "platform/window/FrameGeometry.h"

namespace platform {
namespace {

int BorderFor(DWORD style, DWORD exStyle) {
    // The thickest kind is tested first, as a style can carry several of these bits.
    if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
    if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        return GetSystemMetrics(SM_CXDLGFRAME);
    if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

int CaptionHeightFor(DWORD style, DWORD exStyle) {
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both must be set; WS_BORDER alone
    // gives no caption.
    if ((style & WS_CAPTION) != WS_CAPTION) return 0;
    return GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
}

RECT BoxAt(int right, int top, int width, int height) {
    return RECT{right - width, top, right, top + height};
}

void PlaceBoxes(FrameLayout& layout, DWORD style, DWORD exStyle) {
    if (layout.captionHeight == 0 || !(style & WS_SYSMENU)) return;
    const int top = layout.caption.top + 2;
    if (exStyle & WS_EX_TOOLWINDOW) {
        layout.closeBox = BoxAt(layout.caption.right - 2, top, GetSystemMetrics(SM_CXSMSIZE) - 2,
                                GetSystemMetrics(SM_CYSMSIZE) - 4);
        return;
    }
    const int width = GetSystemMetrics(SM_CXSIZE) - 2;
    const int height = GetSystemMetrics(SM_CYSIZE) - 4;
    layout.closeBox = BoxAt(layout.caption.right - 2, top, width, height);
    // Minimize and maximize come as a pair; the one the style leaves out is disabled.
    if (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) {
        // Boxes run leftwards from the close box. With caption.right 196 and width 16, close spans
        // 178 to 194, maximize 160 to 176 and minimize 144 to 160, touching maximize.
        layout.maximizeBox = BoxAt(layout.closeBox.left - 2, top, width, height);
        layout.minimizeBox = BoxAt(layout.maximizeBox.left, top, width, height);
        layout.maximizeEnabled = (style & WS_MAXIMIZEBOX) != 0;
        layout.minimizeEnabled = (style & WS_MINIMIZEBOX) != 0;
    }
}

LRESULT SizingEdge(const FrameLayout& layout, int width, int height, POINT p) {
    // Corners reach past the border so they are easier to grab: with a border of 4 and a caption
    // metric of 19, the top edge gives HTTOPLEFT for x below 23.
    const int corner = layout.border + GetSystemMetrics(SM_CYCAPTION);
    const bool left = p.x < layout.border, right = p.x >= width - layout.border;
    const bool top = p.y < layout.border, bottom = p.y >= height - layout.border;
    if (top || bottom) {
        if (p.x < corner) return top ? HTTOPLEFT : HTBOTTOMLEFT;
        if (p.x >= width - corner) return top ? HTTOPRIGHT : HTBOTTOMRIGHT;
        return top ? HTTOP : HTBOTTOM;
    }
    if (left || right) {
        if (p.y < corner) return left ? HTTOPLEFT : HTTOPRIGHT;
        if (p.y >= height - corner) return left ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
        return left ? HTLEFT : HTRIGHT;
    }
    return HTNOWHERE;
}

}  // namespace

bool PointInRect(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

FrameLayout LayoutFrame(DWORD style, DWORD exStyle, int width, int height) {
    FrameLayout layout;
    layout.border = BorderFor(style, exStyle);
    layout.captionHeight = CaptionHeightFor(style, exStyle);
    const int b = layout.border;
    if (layout.captionHeight > 0)
        layout.caption = RECT{b, b, width - b, b + layout.captionHeight - 1};
    layout.client = RECT{b, b + layout.captionHeight, width - b, height - b};
    // A window too small for its frame gets an empty client area instead of a negative size.
    if (layout.client.bottom < layout.client.top) layout.client.bottom = layout.client.top;
    if (layout.client.right < layout.client.left) layout.client.right = layout.client.left;
    PlaceBoxes(layout, style, exStyle);
    return layout;
}

// Inverse of LayoutFrame: border 4, caption 19 and client 100 by 50 give 108 by 77.
SIZE OuterSizeForClient(DWORD style, DWORD exStyle, int clientWidth, int clientHeight) {
    const int b = BorderFor(style, exStyle);
    return SIZE{clientWidth + 2 * b, clientHeight + 2 * b + CaptionHeightFor(style, exStyle)};
}

LRESULT HitTestFrame(const FrameLayout& layout, DWORD style, int width, int height, POINT p) {
    if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height) return HTNOWHERE;
    if (PointInRect(layout.client, p)) return HTCLIENT;
    // Boxes lie inside the caption, so they must be tested before it; a box not shown is empty and
    // matches no point.
    if (PointInRect(layout.closeBox, p)) return HTCLOSE;
    if (PointInRect(layout.maximizeBox, p)) return HTMAXBUTTON;
    if (PointInRect(layout.minimizeBox, p)) return HTMINBUTTON;
    // Uses captionHeight, not caption.bottom, so the line under the bar also counts as caption.
    if (layout.captionHeight > 0 && p.y >= layout.caption.top &&
        p.y < layout.caption.top + layout.captionHeight && p.x >= layout.caption.left &&
        p.x < layout.caption.right)
        return HTCAPTION;
    if (style & WS_THICKFRAME) {
        LRESULT edge = SizingEdge(layout, width, height, p);
        if (edge != HTNOWHERE) return edge;
    }
    return HTBORDER;
}

}  // namespace platform
