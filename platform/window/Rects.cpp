// Rectangle helpers of user32.

#include "platform/win32/WinUser.h"

BOOL PtInRect(const RECT* lprc, POINT pt) {
    if (!lprc) return FALSE;
    // The right and bottom edges lie outside: with left 0 and right 10, x = 9 is inside, 10 is
    // not.
    return pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom;
}

BOOL OffsetRect(RECT* lprc, int dx, int dy) {
    if (!lprc) return FALSE;
    *lprc = RECT{lprc->left + dx, lprc->top + dy, lprc->right + dx, lprc->bottom + dy};
    return TRUE;
}
