#pragma once
// Everything the program's painting code calls, in one include.

#include "platform/gdi/Blit.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/FrameControl.h"
#include "platform/gdi/Icons.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/win32/MulDiv.h"
