/*
 * Connects both directions: Qt's requests go to the factory, the controls' changes to
 * TellAccessibleChange.
 */
#include "platform/access/Accessibility.h"

#include "platform/access/AccessibleEvents.h"
#include "platform/access/AccessibleFactory.h"

namespace platform {

void InstallAccessibility() {
    InstallAccessibleFactory();
    SubscribeAccessibleChanges(TellAccessibleChange);
}

}  // namespace platform
