#!/usr/bin/env bash
# Docking beside another screen: the primary screen is 800 by 600 at (1024, 100),
# right of a 1024 by 768 one, with a 30-pixel panel along its bottom (the test
# program describes the two screens to the layer on a 1824 by 768 display). A
# form dragged near the primary's own edges snaps to them; near the other
# screen's edges it stays where it was let go.
set -euo pipefail
spindo=$1
e2e_screen_size=1824x768x24
source "$(dirname "$0")/x11session.sh"
source "$(dirname "$0")/drag.sh"

launch_spindo
wait_for 20 sh -c "xdotool search --all --pid $spindo_pid --onlyvisible --name '^Docking form'" ||
    fail "the test form did not appear"
spindo_window=$(xdotool search --all --pid "$spindo_pid" --onlyvisible --name '^Docking form' | head -n 1)
wait_for 10 managed "$spindo_window" || fail "the window manager did not map the test form"
wait_for 10 painted || fail "the test form was never painted"

# expect_drag NAME LEFT TOP WANT_LEFT WANT_TOP
expect_drag() {
    echo "$1"
    drag_caption_to "$2" "$3"
    wait_for 5 ended_at "$4,$5" || { geometry; fail "$1: the form ended at $X,$Y, not $4,$5"; }
}
expect_drag "the primary's left edge" 1040 300 1024 300
expect_drag "the primary's top edge" 1300 120 1300 100
expect_drag "the primary's right edge" 1610 300 1624 300
expect_drag "above the primary's panel" 1300 560 1300 570
expect_drag "near the other screen's left and top edges" 12 12 12 12
expect_drag "near the other screen's bottom edge" 300 660 300 660
echo "screens: ok"
