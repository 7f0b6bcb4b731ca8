/*
 * Maps cursor numbers to handles, beginning with the system's standard set. The arrow used as
 * fallback is held outside the map, so replacing or removing crArrow does not change what an
 * unknown number yields.
 */
#include "platform/vcl/ScreenCursors.h"

#include "platform/window/Cursors.h"

TScreenCursors::TScreenCursors() : defaultCursor_(LoadCursorA(nullptr, IDC_ARROW)) {
    const std::pair<TCursor, LPCSTR> standard[] = {
        {crArrow, IDC_ARROW},          {crCross, IDC_CROSS},
        {crIBeam, IDC_IBEAM},          {crSizeNESW, IDC_SIZENESW},
        {crSizeNS, IDC_SIZENS},        {crSizeNWSE, IDC_SIZENWSE},
        {crSizeWE, IDC_SIZEWE},        {crUpArrow, IDC_UPARROW},
        {crHourGlass, IDC_WAIT},       {crNo, IDC_NO},
        {crAppStart, IDC_APPSTARTING}, {crHelp, IDC_HELP},
        {crHandPoint, IDC_HAND},       {crSizeAll, IDC_SIZEALL},
    };
    // A null instance loads the system's shared cursors, which need no release.
    for (const auto& [index, name] : standard) cursors_[index] = LoadCursorA(nullptr, name);
}

HCURSOR TScreenCursors::Cursors(TCursor index) const {
    const auto it = cursors_.find(index);
    return it != cursors_.end() ? it->second : defaultCursor_;
}

// A handle that is replaced or removed is only forgotten, not destroyed; its release stays with
// whoever made it.
void TScreenCursors::SetCursors(TCursor index, HCURSOR cursor) {
    if (cursor)
        cursors_[index] = cursor;
    else
        cursors_.erase(index);
}
