#!/usr/bin/env bash
# Edge docking on a desktop with a 24-pixel panel along the top and a 30-pixel
# one along the bottom (two tint2 panels): the panel docks below the top one
# and above the bottom one, at all four edges, whether the user drags its
# caption, drags it with Alt held (the window manager's move) or moves it with
# the system menu's Move, by mouse or by keyboard; Esc puts it back. Without
# docking it stays where it is let go. A place stored on a screen that is gone
# comes back onto the screen.
set -euo pipefail
spindo=$1
source "$(dirname "$0")/x11session.sh"
need tint2 tint2
source "$(dirname "$0")/drag.sh"

export SPINDO_DRIVES="d=sim:$e2e_work/disc.state"

# start_panel POSITION HEIGHT: a tint2 panel along that edge.
start_panel() {
    cat >"$e2e_work/tint2-$1rc" <<TINT2
panel_items = T
panel_position = $1 center horizontal
panel_size = 100% $2
panel_margin = 0 0
panel_padding = 0 0 0
panel_layer = top
panel_monitor = all
strut_policy = follow_size
autohide = 0
wm_menu = 0
panel_dock = 0
TINT2
    tint2 -c "$e2e_work/tint2-$1rc" >"$e2e_work/tint2-$1.log" 2>&1 &
    e2e_pids+=($!)
}
start_panel top 24
start_panel bottom 30
wait_for 15 sh -c 'xprop -root _NET_WORKAREA | grep -q "0, 24, 1024, 714"' ||
    fail "the desktop's panels did not reserve their strips: $(xprop -root _NET_WORKAREA)"
desktop_top=24 desktop_bottom=738

# alt_drag_to LEFT TOP: the window manager's move, with Alt held, by a button.
alt_drag_to() { drag_window_to "$1" "$2" 30 alt; }

echo "docking"
write_settings DockMainPanelToDesktopBorders=1
start_spindo
geometry
width=$WIDTH height=$HEIGHT
right=$((1024 - width)) bottom=$((desktop_bottom - height))

echo "caption drag: left and top edges, below the top panel"
drag_caption_to -4 $((desktop_top + 8))
expect_at "top left" "0,$desktop_top"
echo "caption drag: right and bottom edges, above the bottom panel"
drag_caption_to $((right + 6)) $((bottom - 6))
expect_at "bottom right" "$right,$bottom"

# Openbox holds a window at an edge it comes within 20 pixels of; let go 26
# pixels away, only the panel's own docking brings it to the edge.
echo "Alt+drag: top edge"
alt_drag_to 400 $((desktop_top + 26))
expect_at "Alt+drag" "400,$desktop_top"

echo "system menu Move by mouse: left edge"
system_menu_move
geometry
moved_x=$((X - 200)) moved_y=$((Y + 150))
xdotool mousemove_relative --sync -- -200 150
wait_for 10 ended_at "$moved_x,$moved_y" || fail "the panel did not follow the mouse to $moved_x,$moved_y"
# Ten pixels from the left edge, to which the panel snaps when it is let go.
xdotool mousemove_relative --sync -- -190 0
wait_for 10 ended_at "10,$moved_y" || fail "the panel did not follow the mouse to 10,$moved_y"
xdotool click 1
expect_at "Move by mouse" "0,$((desktop_top + 150))"

echo "system menu Move by keyboard: top edge"
system_menu_move
xdotool key --delay 20 --repeat 17 Up
xdotool key Return
expect_at "Move by keyboard" "0,$desktop_top"

echo "system menu Move, Esc puts it back"
system_menu_move
xdotool key --delay 20 --repeat 5 Right Down
wait_for 10 ended_at "40,$((desktop_top + 40))" || { geometry; fail "the keyboard move did not move the panel: $X,$Y"; }
xdotool key Escape
expect_at "Esc" "0,$desktop_top"
close_with_escape

echo "no docking"
write_settings DockMainPanelToDesktopBorders=0
start_spindo
drag_caption_to -4 $((bottom - 5))
expect_at "without docking" "-4,$((bottom - 5))"
close_with_escape

echo "a place on a screen that is gone"
write_settings RememberWindowPosition=1
printf '[HKEY_CURRENT_USER\\Software\\Zubo\\Spindo2\\Window]\n"Left"=dword:%08x\n"Top"=dword:%08x\n\n' \
    3000 200 >>"$reg_file"
start_spindo
expect_at "stored at 3000,200" "$right,200"
close_with_escape
echo "docking: ok"
