#!/usr/bin/env bash
# The panel on XFCE (xfwm4 and xfce4-panel), where it differs from openbox:
# xfwm4 keeps windows out of the top panel's strip, so it changes caption
# drags into it; the panel takes the place shown, answers clicks there and
# saves it. Out of the taskbar and the pager and back, Always on Top from
# xfwm4's window menu, the system menu's Move, and Raise from the media
# controls with another window active.
set -euo pipefail
spindo=$1
source "$(dirname "$0")/xfcesession.sh"
source "$(dirname "$0")/drag.sh"
source "$(dirname "$0")/panelchecks.sh"
source "$(dirname "$0")/alwaysontop.sh"
top=$xfce_panel_height

write_settings DockMainPanelToDesktopBorders=0 RememberWindowPosition=1
clamped_drag "docking off: straight up into the top panel" 400,100 400 0 "400,$top"
write_settings DockMainPanelToDesktopBorders=1 RememberWindowPosition=1
# The pointer, 10 pixels down the caption, stops at the screen's top row.
clamped_drag "docking on: straight up past the screen's top" "400,$top" 400 -10 "400,$top"

echo "out of the taskbar and the pager, and back"
# The window manager's record of the window's state, as the task list reads it.
skips() {
    local state
    state=$(xprop -id "$spindo_window" _NET_WM_STATE)
    [[ $state == *_NET_WM_STATE_SKIP_TASKBAR* && $state == *_NET_WM_STATE_SKIP_PAGER* ]]
}
write_settings RemoveApplicationFromTaskbar=0 SettingsAdvanced=1
start_spindo
! skips || fail "the panel starts out of the taskbar: $(xprop -id "$spindo_window" _NET_WM_STATE)"
open_dialog
toggle_taskbar_box
wait_for 10 skips || fail "the panel did not leave the taskbar: $(xprop -id "$spindo_window" _NET_WM_STATE)"
toggle_taskbar_box
wait_for 10 sh -c "! xprop -id $spindo_window _NET_WM_STATE | grep -q 'SKIP_\(TASKBAR\|PAGER\)'" ||
    fail "the panel did not come back: $(xprop -id "$spindo_window" _NET_WM_STATE)"
close_dialog
close_with_escape

# xfwm4's window menu, on Alt+Space, and its Always on Top, which turns the
# state over, on the panel.
xfwm4_popups() { xdotool search --onlyvisible --class Xfwm4 2>/dev/null | wc -l; }
more_xfwm4_popups() { [ "$(xfwm4_popups)" -gt "$1" ]; }
xfwm4_always_on_top() {
    xdotool windowactivate --sync "$spindo_window" >/dev/null 2>&1 || true
    wait_for 10 active "$spindo_window" || fail "the panel could not be made the active window"
    local before
    before=$(xfwm4_popups)
    xdotool key alt+space
    wait_for 10 more_xfwm4_popups "$before" || fail "Alt+Space opened no xfwm4 window menu"
    xdotool key t
}
always_on_top_follows_the_desktop xfwm4_always_on_top xfwm4_always_on_top

system_menu_moves
raise_activates
echo "XFCE: ok"
