#pragma once
// A window placed where no connected screen shows it (a monitor unplugged since
// the place was stored) is out of the user's reach for good.

class TControl;

// Leaves a top-level control that some screen shows where it is; one that no
// screen shows goes to the nearest place inside the primary screen's work area.
void KeepOnScreen(TControl* control);
