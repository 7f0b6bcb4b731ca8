#include "platform/app/ApplicationIcon.h"

#include <QDirIterator>
#include <QImageReader>
#include <QPixmap>

// The resource lives in a static library: naming it here keeps the linker from
// dropping it and registers it before the first look. Qt declares the resource's
// function where this is called, so it must stay outside any namespace.
static void RegisterIconResource() { Q_INIT_RESOURCE(application_icon); }

namespace platform {

QIcon ApplicationIcon() {
    static const bool registered = (RegisterIconResource(), true);
    (void)registered;
    // Every picture in the resource folder, which holds PNG pictures only; each
    // states its own size. Read as PNG by name: left to guess, Qt loads every
    // image format plugin to ask it. No name filter either: a filter is a
    // regular expression, and compiling it costs the start a few hundred KiB.
    QIcon icon;
    QDirIterator pictures(QStringLiteral(":/spindo/icon"));
    while (pictures.hasNext()) {
        QImageReader reader(pictures.next(), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

}  // namespace platform
