#!/usr/bin/env bash
# The panel on KDE Plasma's window manager, KWin on X11, where it differs from
# openbox: KWin keeps windows on the screen and off the panels' strips, so it
# changes caption drags past an edge; the panel takes the place shown, answers
# clicks there and saves it. Out of the taskbar is out of KWin's task
# switcher (Alt+Tab) too; the system menu's Move; Raise from the media
# controls activates the panel despite KWin's focus-stealing prevention;
# KWin's Keep Above Others is the panel's always-on-top setting; Alt+Space,
# which KWin leaves to the program, opens the system menu.
set -euo pipefail
spindo=$1
source "$(dirname "$0")/kdesession.sh"
need tint2 tint2
source "$(dirname "$0")/drag.sh"
source "$(dirname "$0")/panelchecks.sh"
source "$(dirname "$0")/alwaysontop.sh"

# A 44-pixel panel along the bottom, as Plasma's, reserving its strip.
cat >"$e2e_work/tint2rc" <<TINT2
panel_items = T
panel_position = bottom center horizontal
panel_size = 100% 44
panel_layer = top
strut_policy = follow_size
autohide = 0
TINT2
tint2 -c "$e2e_work/tint2rc" >"$e2e_work/tint2.log" 2>&1 &
e2e_pids+=($!)
wait_for 15 sh -c 'xprop -root _NET_WORKAREA | grep -q "= 0, 0, 1024, 724"' ||
    fail "the bottom panel reserved no strip: $(xprop -root _NET_WORKAREA)"

write_settings DockMainPanelToDesktopBorders=1 RememberWindowPosition=1
start_spindo
geometry
right=$((1024 - WIDTH)) bottom=$((724 - HEIGHT))
close_with_escape
clamped_drag "docking on: straight right past the screen's edge" 800,300 1000 300 "$right,300"
clamped_drag "docking on: straight down into the bottom panel" 400,500 400 715 "400,$bottom"
write_settings DockMainPanelToDesktopBorders=0 RememberWindowPosition=1
clamped_drag "docking off: straight left past the screen's edge" 400,300 -60 300 "0,300"

echo "out of the taskbar, the pager and KWin's task switcher, and back"
panel_js="workspace.clientList().filter(c => /Light Spindo/.test(c.caption))
    .map(c => [c.skipTaskbar, c.skipPager, c.skipSwitcher].join()).join(' ')"
write_settings RemoveApplicationFromTaskbar=0 SettingsAdvanced=1
start_spindo
wait_for 10 kwin_says "$panel_js" false,false,false ||
    fail "KWin lists the panel as $(kwin_eval "$panel_js") at start, not false,false,false"
open_dialog
toggle_taskbar_box
wait_for 10 kwin_says "$panel_js" true,true,true ||
    fail "KWin lists the panel as $(kwin_eval "$panel_js") when it is out of the taskbar"
toggle_taskbar_box
wait_for 10 kwin_says "$panel_js" false,false,false ||
    fail "KWin lists the panel as $(kwin_eval "$panel_js") when it is back in the taskbar"
close_dialog
close_with_escape

# KWin's Keep Above Others, from its window menu or shortcut, on the panel.
kwin_keeps_above() {
    kwin_eval "workspace.clientList().filter(c => /Light Spindo/.test(c.caption))
        .map(c => c.keepAbove = $1).join()" >/dev/null || fail "KWin ran no script to set Keep Above"
}
always_on_top_follows_the_desktop "kwin_keeps_above false" "kwin_keeps_above true"

# KWin leaves Alt+Space to the window that has the focus.
echo "Alt+Space opens the panel's and the dialog's system menu"
write_settings SettingsAdvanced=1
start_spindo
press alt+space
wait_for 10 menu_open || fail "Alt+Space on the panel opened no system menu"
xdotool key Escape
wait_for 10 menu_closed || fail "Esc left the panel's system menu open"
open_dialog
xdotool windowactivate --sync "$dialog"
xdotool key alt+space
wait_for 10 menu_open || fail "Alt+Space on the settings dialog opened no system menu"
xdotool key Escape
wait_for 10 menu_closed || fail "Esc left the dialog's system menu open"
close_dialog
close_with_escape

system_menu_moves
raise_activates
echo "KDE: ok"
