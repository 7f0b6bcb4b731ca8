#pragma once
// The screen object: what the program shares about the screen, here its table
// of numbered cursors.

#include "platform/vcl/ScreenCursors.h"

class TScreen : public TScreenCursors {};

extern TScreen* const Screen;
