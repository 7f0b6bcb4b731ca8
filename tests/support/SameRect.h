#pragma once
// Rectangles compared edge by edge, for tests that check places on the screen.

#include "platform/win32/WinUser.h"

namespace testing_support {

inline bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace testing_support
