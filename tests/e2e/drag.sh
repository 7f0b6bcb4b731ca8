# Sourced by the docking tests, after x11session.sh: where the window named by
# spindo_window is, and the user's drag of its caption.

# geometry: sets X, Y, WIDTH and HEIGHT of the window.
geometry() { eval "$(xdotool getwindowgeometry --shell "$spindo_window")"; }
# ended_at X,Y: the window's top-left corner is there.
ended_at() { geometry && [ "$X,$Y" = "$1" ]; }

# expect_at NAME LEFT,TOP: the window comes to rest there.
expect_at() {
    wait_for 5 ended_at "$2" || { geometry; fail "$1: the window ended at $X,$Y, not $2"; }
}

# x_pointer_at X Y: the X server has the pointer there.
x_pointer_at() { [ "$(xdotool getmouselocation | sed 's/^x:\([0-9-]*\) y:\([0-9-]*\) .*/\1 \2/')" = "$1 $2" ]; }

# drag_window_to LEFT TOP GRIP_Y [KEY]: presses GRIP_Y pixels below the window's
# top (KEY held, if given), moves in small steps and lets go where the window's
# top-left corner is at (LEFT, TOP). The caller waits for the window to be at
# rest before (the grip and the distance are taken from where it is) and for
# where it comes to rest after. The X server hands the program (or the window
# manager) the press, each step and the release in order, each step once the
# pointer is there, so nothing between them is waited for.
drag_window_to() {
    geometry
    local grab_x=$((X + 60)) grab_y=$((Y + $3))
    local dx=$(($1 - X)) dy=$(($2 - Y)) step
    # Without --sync: the pointer may be there already, and would never move.
    xdotool mousemove "$grab_x" "$grab_y"
    wait_for 10 x_pointer_at "$grab_x" "$grab_y" || fail "the pointer did not reach $grab_x,$grab_y"
    [ -z "${4:-}" ] || xdotool keydown "$4"
    xdotool mousedown 1
    for step in 1 2 3 4; do
        xdotool mousemove --sync $((grab_x + dx * step / 4)) $((grab_y + dy * step / 4))
    done
    xdotool mouseup 1
    [ -z "${4:-}" ] || xdotool keyup "$4"
}

# drag_caption_to LEFT TOP: the user drags the window by its caption.
drag_caption_to() { drag_window_to "$1" "$2" 10; }

# system_menu_move: the system menu's Move, chosen by its key from the menu
# that a right click on the caption opens. The move has begun when five steps
# down move the panel 40 pixels, away from the edges; five steps up put it back.
system_menu_move() {
    geometry
    local start=$X,$Y stepped=$X,$((Y + 40))
    xdotool mousemove --sync $((X + 60)) $((Y + 10)) click 3
    wait_for 10 menu_open || fail "a right click on the caption opened no menu"
    xdotool key m
    wait_for 10 menu_closed || fail "the menu stayed open after its Move"
    xdotool key --delay 20 --repeat 5 Down
    wait_for 10 ended_at "$stepped" || { geometry; fail "the Move did not begin: the panel is at $X,$Y"; }
    xdotool key --delay 20 --repeat 5 Up
    wait_for 10 ended_at "$start" || { geometry; fail "the Move's steps did not come back: $X,$Y"; }
}
