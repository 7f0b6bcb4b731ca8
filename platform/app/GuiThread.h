#pragma once
// The services that Qt's widgets back (window, menu, vcl, access, gdi, shell,
// mpris; the README's Layout section says which) are for the GUI thread only.
// Debug builds check it where every call of a service passes; release builds
// leave the check out.

#include <cassert>

namespace platform {

// Whether the caller runs on the thread of the application object; true
// before there is one.
bool OnGuiThread();

inline void AssertGuiThread() { assert(OnGuiThread()); }

}  // namespace platform
