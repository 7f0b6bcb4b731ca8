#include "platform/vcl/ScreenObject.h"

// Never released: controls that outlive main still look their cursors up.
TScreen* const Screen = new TScreen;
