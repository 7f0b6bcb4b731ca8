#pragma once
// The desktop session's bus, which the toolkit reaches for by itself (its
// accessibility bridge asks the bus where the accessibility bus is).

namespace platform {

// True when a session bus is there to connect to: its address is set, or the
// user's bus socket is in the runtime folder.
bool SessionBusAdvertised();

// Without an advertised bus, makes the toolkit's connection to the session bus
// fail at once, for the program's lifetime, instead of letting the bus library
// start a bus of its own through the X display (dbus-launch --autolaunch),
// which outlives the program. Called once the application object exists.
void KeepOffUnadvertisedSessionBus();

}  // namespace platform
