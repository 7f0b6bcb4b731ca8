#pragma once
// Tells listening assistive technologies what changed about a control, as Qt
// does for its own widgets: the subscriber of the controls' announcements. Each
// call costs a flag test when none listens, and does nothing for a control
// whose form has no native window yet.

#include <functional>

#include "platform/vcl/AccessibleAnnouncements.h"

class QAccessibleEvent;

namespace platform {

void TellAccessibleChange(const TControl& control, AccessibleChange change);

// Where the announcements go instead of Qt's bridge to the desktop; a set
// handler also receives them when no assistive technology listens. Returns the
// previous handler; an empty one restores Qt's delivery.
using AccessibleEventHandler = std::function<void(QAccessibleEvent&)>;
AccessibleEventHandler SetAccessibleEventHandler(AccessibleEventHandler handler);

}  // namespace platform
