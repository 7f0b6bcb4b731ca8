#pragma once
// A private session bus (dbus-daemon) for the tests of one test program:
// started on first use and ended with the program, so that no test reaches
// the user's own bus. Qt keeps one session bus connection per process, so
// every test of the program shares this one bus.

#include <string>

namespace testing_support {

// The bus's address, as DBUS_SESSION_BUS_ADDRESS gives it, once the bus takes
// connections; empty when dbus-daemon could not be started.
std::string PrivateSessionBusAddress();

}  // namespace testing_support
