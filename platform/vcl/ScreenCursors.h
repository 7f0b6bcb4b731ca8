#pragma once
// The screen object's table of numbered cursors. Controls name their cursor by
// number (TCursor); the standard numbers are negative, and a program registers
// its own cursors under positive ones.

#include <map>

#include "platform/win32/Types.h"

using TCursor = int;

constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

class TScreenCursors {
public:
    // Starts with the system's cursors under the standard numbers.
    TScreenCursors();

    // The cursor registered under index; the default arrow for an index that
    // has none (crDefault included).
    HCURSOR Cursors(TCursor index) const;
    // Registers cursor under index, replacing what was there; a null cursor
    // removes the index's cursor.
    void SetCursors(TCursor index, HCURSOR cursor);

private:
    HCURSOR defaultCursor_;
    std::map<TCursor, HCURSOR> cursors_;
};
