#pragma once
// Tells listening assistive technologies what changed about a control, as Qt
// does for its own widgets. Each call costs a flag test when none listens, and
// does nothing for a control whose form has no native window yet.

#include <functional>

class TControl;
class QAccessibleEvent;

namespace platform {

enum class AccessibleChange {
    Name,     // caption or hint
    Checked,  // check box state, toggle button down
    Enabled,
    Shown,
    Hidden,
    Focus,      // the control took its form's keyboard focus
    Selection,  // a list's selected item
};

void AnnounceAccessibleChange(const TControl& control, AccessibleChange change);

// Where the announcements go instead of Qt's bridge to the desktop; a set
// handler also receives them when no assistive technology listens. Returns the
// previous handler; an empty one restores Qt's delivery.
using AccessibleEventHandler = std::function<void(QAccessibleEvent&)>;
AccessibleEventHandler SetAccessibleEventHandler(AccessibleEventHandler handler);

}  // namespace platform
