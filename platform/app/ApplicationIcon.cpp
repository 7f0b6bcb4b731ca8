#include "platform/app/ApplicationIcon.h"

#include <QDirIterator>

// The resource lives in a static library: naming it here keeps the linker from
// dropping it and registers it before the first look. Qt declares the resource's
// function where this is called, so it must stay outside any namespace.
static void RegisterIconResource() { Q_INIT_RESOURCE(application_icon); }

namespace platform {

QIcon ApplicationIcon() {
    static const bool registered = (RegisterIconResource(), true);
    (void)registered;
    // Every picture in the resource folder; each states its own size.
    QIcon icon;
    QDirIterator pictures(QStringLiteral(":/spindo/icon"), {QStringLiteral("*.png")});
    while (pictures.hasNext()) icon.addFile(pictures.next());
    return icon;
}

}  // namespace platform
