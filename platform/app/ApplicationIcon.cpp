#include "platform/app/ApplicationIcon.h"

#include <QDirIterator>
#include <QPixmap>
#include <QResource>

#include "platform/app/IconPixels.h"

// The resource lives in a static library: naming it here keeps the linker from
// dropping it and registers it before the first look. Qt declares the resource's
// function where this is called, so it must stay outside any namespace.
static void RegisterIconResource() { Q_INIT_RESOURCE(application_icon); }

namespace platform {

QIcon ApplicationIcon() {
    static const bool registered = (RegisterIconResource(), true);
    (void)registered;
    // Every picture in the resource folder, each stating its own size. They are
    // stored as plain pixels (compressed with zlib, which Qt has loaded
    // anyway), as decoding PNG would bring libpng into every start. No name
    // filter either: a filter is a regular expression, and compiling it costs
    // the start a few hundred KiB.
    QIcon icon;
    QDirIterator pictures(QStringLiteral(":/spindo/icon"));
    while (pictures.hasNext()) {
        const QImage picture = ReadIconPixels(QResource(pictures.next()).uncompressedData());
        if (!picture.isNull()) icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

}  // namespace platform
