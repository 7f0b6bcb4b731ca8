#include "platform/access/AccessibleFactory.h"

#include <QAccessible>

#include "platform/access/FormAccessible.h"
#include "platform/vcl/Forms.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/WindowLayer.h"

namespace platform {
namespace {

// Only the Qt windows of forms are described by us; Qt describes the rest.
QAccessibleInterface* FormInterface(const QString&, QObject* object) {
    auto* native = dynamic_cast<NativeWindow*>(object);
    if (!native) return nullptr;
    if (!dynamic_cast<TForm*>(WindowControl(native->Window()))) return nullptr;
    return new FormAccessible(native, native->Window());
}

}  // namespace

void InstallAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(FormInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace platform
