#!/usr/bin/env bash
# The panel on GNOME Shell on Wayland (the panel runs through XWayland), where
# GNOME differs from openbox: the first start below the top bar, docking on
# moves and drags, the drag into the top bar that GNOME refuses, the system
# menu's Move with input through the compositor, always on top and the
# taskbar as the shell sees them, the settings dialog, the media controls in
# the shell's own menu, the position saved at exit, and the shell's own Always
# on Top taken for the setting.
set -euo pipefail
spindo=$1
source "$(dirname "$0")/gnomesession.sh"
source "$(dirname "$0")/drag.sh"
source "$(dirname "$0")/alwaysontop.sh"

disc=$e2e_work/disc.state
export SPINDO_DRIVES="d=sim:$disc"
top_bar=32

# expect_shell NAME JAVASCRIPT VALUE: the shell comes to give that value.
expect_shell() {
    wait_for 10 shell_says "$2" "$3" || fail "$1: the shell says $(shell_eval "$2"), not $3"
}
running_apps_js="Shell.AppSystem.get_default().get_running().length"
# A window of the shell's by its title, given as a regular expression.
window_js() { echo "global.get_window_actors().map(a => a.meta_window).find(w => /$1/.test(w.get_title() || ''))"; }

# The panel as the shell knows it.
panel_js="$(window_js "Light Spindo")"
# focus TITLE: the shell gives that window the focus, as a click would.
focus() {
    shell_eval "$(window_js "$1").activate(global.get_current_time())" >/dev/null ||
        fail "no window $1 to focus"
    wait_for 10 shell_says "global.display.focus_window === $(window_js "$1")" true ||
        fail "the window $1 did not get the focus"
}
# press KEY: the panel, focused by the shell, gets the key.
press() {
    focus "Light Spindo"
    xdotool key --clearmodifiers "$1"
}

echo "first start: below the top bar"
start_spindo
geometry
[ "$Y" -ge $top_bar ] && [ $((X + WIDTH)) -le 1024 ] && [ $((Y + HEIGHT)) -le 768 ] ||
    fail "the first start put the panel at $X,$Y, not on the desktop below the top bar"
expect_shell "the panel in the running apps" "$running_apps_js" 1
close_with_escape

echo "docking: caption drags and window moves snap to the edges"
write_settings DockMainPanelToDesktopBorders=1 RememberWindowPosition=1
start_spindo
# GNOME shows a new window at the top of the work area, 8 pixels from its left
# edge for the panel's width. The panel takes that placing for a move of the
# window manager's, and docks to the edge once the move has been quiet for a
# moment: a drag measured before then would start from the old place.
expect_at "GNOME's place, docked to the left edge" "0,$top_bar"
geometry
right=$((1024 - WIDTH)) bottom=$((768 - HEIGHT))
drag_caption_to 400 $((top_bar + 8))
expect_at "caption drag to the top bar" "400,$top_bar"
drag_caption_to $((right + 6)) $((bottom - 6))
expect_at "caption drag to the bottom right" "$right,$bottom"
xdotool windowmove "$spindo_window" -5 300
expect_at "window move to the left edge" "0,300"

echo "docking: a drag into the top bar is refused, and the panel knows it"
drag_caption_to 400 $top_bar
expect_at "under the top bar" "400,$top_bar"
drag_caption_to 400 4
expect_at "refused" "400,$top_bar"
drag_caption_to 300 200
expect_at "a drag after the refusal" "300,200"
drag_caption_to 300 4
expect_at "refused again" "300,$top_bar"
close_with_escape
[ "$(stored_dword Left),$(stored_dword Top)" = "$(printf '%08x,%08x' 300 $top_bar)" ] ||
    fail "saved $(stored_dword Left),$(stored_dword Top) for a panel shown at 300,$top_bar"

echo "the system menu's Move with input through the compositor"
write_settings DockMainPanelToDesktopBorders=0
start_spindo
xdotool windowmove --sync "$spindo_window" 200 200
expect_at "placed" "200,200"
real_pointer_to 260 210
real_click 3
# The menu is a second window of the program's, over the panel.
menu_open() { [ "$(xdotool search --all --onlyvisible --pid "$spindo_pid" 2>/dev/null | wc -l)" -gt 1 ]; }
wait_for 10 menu_open || fail "no system menu"
real_key m
# XWayland hears of the pointer only while it is over one of its windows, so
# the pointer goes in steps that the panel follows, as a hand's would.
for step in 1 2 3 4 5 6 7 8 9 10; do
    real_pointer_to $((260 + 10 * step)) $((210 + 8 * step))
    expect_at "moved without a jump, step $step" "$((200 + 10 * step)),$((200 + 8 * step))"
done
real_click 1
real_pointer_to 400 400
expect_at "the click ended the move" "300,280"
close_with_escape

echo "settings dialog: always on top and the taskbar, as the shell sees them"
write_settings MainPanelAlwaysOnTop=0 RemoveApplicationFromTaskbar=0 SettingsAdvanced=1
start_spindo
expect_shell "not above at first" "$panel_js.is_above()" false
press 6
wait_for 10 xdotool search --onlyvisible --name '^Settings' || fail "key 6 showed no dialog"
dialog=$(xdotool search --onlyvisible --name '^Settings' | head -n 1)
sleep 0.5
# The dialog's frame: a 3-pixel border and a 19-pixel caption.
click_in_dialog() { xdotool mousemove --window "$dialog" $((3 + $1)) $((22 + $2)) click 1; }
click_in_dialog 14 200   # "Main panel always on top"
expect_shell "always on top" "$panel_js.is_above()" true
click_in_dialog 14 200
expect_shell "no longer on top" "$panel_js.is_above()" false
click_in_dialog 14 248   # "Remove application from taskbar"
expect_shell "out of the taskbar" "$panel_js.is_skip_taskbar()" true
expect_shell "no running app" "$running_apps_js" 0
click_in_dialog 14 248
expect_shell "back in the taskbar" "$panel_js.is_skip_taskbar()" false
expect_shell "a running app again" "$running_apps_js" 1
focus "^Settings"
real_key Escape
wait_for 5 sh -c "! xdotool search --onlyvisible --name '^Settings'" || fail "Esc left the dialog open"
kill -0 "$spindo_pid" || fail "Esc in the dialog ended the program"

echo "media controls in the shell's own menu"
media_js="[...Main.panel.statusArea.dateMenu._messageList._mediaSection._players.entries()]
    .find(([name]) => name.includes('spindo'))?.[1]"
expect_shell "the shell shows the player" "$media_js !== undefined" true
shell_eval "$media_js.playPause()" >/dev/null
wait_for 10 grep -qx mode=playing "$disc" || fail "the shell's Play did not play the disc"
expect_shell "the shell shows it playing" "$media_js.status" '"Playing"'
shell_eval "$media_js.playPause()" >/dev/null
wait_for 10 grep -qx mode=paused "$disc" || fail "the shell's Pause did not pause the disc"
close_with_escape

# The shell's window menu (Alt+Space) and its Always on Top, as the menu
# carries it out.
shell_keeps_above() {
    shell_eval "$panel_js.$1()" >/dev/null || fail "the shell could not $1 the panel"
}
always_on_top_follows_the_desktop "shell_keeps_above unmake_above" "shell_keeps_above make_above"
echo "GNOME: ok"
