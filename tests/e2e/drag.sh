# Sourced by the docking tests, after x11session.sh: where the window named by
# spindo_window is, and the user's drag of its caption.

# geometry: sets X, Y, WIDTH and HEIGHT of the window.
geometry() { eval "$(xdotool getwindowgeometry --shell "$spindo_window")"; }
# ended_at X,Y: the window's top-left corner is there.
ended_at() { geometry && [ "$X,$Y" = "$1" ]; }

# drag_window_to LEFT TOP GRIP_Y [KEY]: presses GRIP_Y pixels below the window's
# top (KEY held, if given), moves in small steps and lets go where the window's
# top-left corner is at (LEFT, TOP).
drag_window_to() {
    geometry
    local grab_x=$((X + 60)) grab_y=$((Y + $3))
    local dx=$(($1 - X)) dy=$(($2 - Y)) step
    # Without --sync: the pointer may be there already, and would never move.
    xdotool mousemove "$grab_x" "$grab_y"
    [ -z "${4:-}" ] || xdotool keydown "$4"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    for step in 1 2 3 4; do
        xdotool mousemove --sync $((grab_x + dx * step / 4)) $((grab_y + dy * step / 4))
        sleep 0.2
    done
    xdotool mouseup 1
    [ -z "${4:-}" ] || xdotool keyup "$4"
    sleep 0.5
}

# drag_caption_to LEFT TOP: the user drags the window by its caption.
drag_caption_to() { drag_window_to "$1" "$2" 10; }
