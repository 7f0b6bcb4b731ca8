#pragma once
// What the controls announce when something assistive technologies show
// about them changes. The controls only announce; whoever tells the desktop
// subscribes, so the component library needs nothing above it. With no
// subscriber an announcement costs the test of one pointer.

class TControl;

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

using AccessibleChangeListener = void (*)(const TControl& control, AccessibleChange change);

// Sets the one subscriber of the announcements; nullptr for none.
void SubscribeAccessibleChanges(AccessibleChangeListener listener);

void AnnounceAccessibleChange(const TControl& control, AccessibleChange change);

}  // namespace platform
