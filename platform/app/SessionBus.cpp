#include "platform/app/SessionBus.h"

#include <QDBusConnection>
#include <QFileInfo>
#include <QString>

namespace platform {

bool SessionBusAdvertised() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists();
}

void KeepOffUnadvertisedSessionBus() {
    if (SessionBusAdvertised()) return;
    // The toolkit keeps its first session bus connection, failed or not, and
    // the bus library the first address it read: an address of no transport
    // fails without a start. The programs the panel starts (a browser for a
    // link) get the environment as it was.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    (void)QDBusConnection::sessionBus();
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace platform
