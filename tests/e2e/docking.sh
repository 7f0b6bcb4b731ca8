#!/usr/bin/env bash
# Edge docking on a desktop whose panel (tint2) reserves the bottom 30 pixels:
# the user drags the panel by its caption and lets go a few pixels left of the
# screen and a few pixels above the desktop's panel.
set -euo pipefail
spindo=$1
source "$(dirname "$0")/x11session.sh"

export SPINDO_DRIVES="d=sim:$e2e_work/disc.state"

cat >"$e2e_work/tint2rc" <<'TINT2'
panel_items = T
panel_position = bottom center horizontal
panel_size = 100% 30
panel_margin = 0 0
panel_padding = 0 0 0
panel_layer = top
panel_monitor = all
strut_policy = follow_size
autohide = 0
wm_menu = 0
panel_dock = 0
TINT2
tint2 -c "$e2e_work/tint2rc" >"$e2e_work/tint2.log" 2>&1 &
e2e_pids+=($!)
wait_for 15 sh -c 'xprop -root _NET_WORKAREA | grep -q "0, 0, 1024, 738"' ||
    fail "the desktop's panel reserved nothing: $(xprop -root _NET_WORKAREA)"
panel_top=738

# geometry: sets X, Y, WIDTH and HEIGHT of the Spindo panel.
geometry() { eval "$(xdotool getwindowgeometry --shell "$spindo_window")"; }
# ended_at X,Y: the panel's top-left corner is there.
ended_at() { geometry && [ "$X,$Y" = "$1" ]; }

# drag_caption_to LEFT TOP: presses on the caption, moves in small steps and
# lets go where the panel's top-left corner is at (LEFT, TOP).
drag_caption_to() {
    geometry
    local grab_x=$((X + 60)) grab_y=$((Y + 10))
    local dx=$(($1 - X)) dy=$(($2 - Y)) step
    xdotool mousemove --sync "$grab_x" "$grab_y"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    for step in 1 2 3 4; do
        xdotool mousemove --sync $((grab_x + dx * step / 4)) $((grab_y + dy * step / 4))
        sleep 0.2
    done
    xdotool mouseup 1
    sleep 0.5
}

for docking in 1 0; do
    echo "docking $docking"
    write_settings DockMainPanelToDesktopBorders=$docking
    start_spindo
    geometry
    released_top=$((panel_top - HEIGHT - 5))
    drag_caption_to -4 "$released_top"
    if [ "$docking" = 1 ]; then
        want_x=0 want_y=$((panel_top - HEIGHT))
    else
        want_x=-4 want_y=$released_top
    fi
    wait_for 5 ended_at "$want_x,$want_y" || {
        geometry
        fail "with docking $docking the panel ended at $X,$Y, not $want_x,$want_y"
    }
    press Escape; wait_exit
done
echo "docking: ok"
