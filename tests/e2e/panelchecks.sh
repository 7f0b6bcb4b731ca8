# Sourced by the tests of the fuller desktops (kde.sh, xfce.sh) after their
# session and drag.sh: the panel on a simulated drive, and the checks that
# follow a move the window manager changed, the taskbar state, the system
# menu's Move and Raise from the media controls.
source "$(dirname "${BASH_SOURCE[0]}")/mediacontrols.sh"

disc=$e2e_work/disc.state
export SPINDO_DRIVES="d=sim:$disc"

# click_at X Y: a click of the left button there. Without --sync: the
# pointer may be there already, and would never move.
click_at() {
    xdotool mousemove "$1" "$2"
    wait_for 10 x_pointer_at "$1" "$2" || fail "the pointer did not reach $1,$2"
    xdotool click 1
}

# click_button NAME INDEX MODE: a click on the button INDEX of the seven in
# the row along the panel's bottom, where the user sees the panel, brings the
# drive into MODE.
click_button() {
    geometry
    local x=$((X + WIDTH * (2 * $2 + 1) / 14)) y=$((Y + HEIGHT - 8))
    click_at "$x" "$y"
    wait_for 10 grep -qx "mode=$3" "$disc" ||
        fail "$1: the click at $x,$y on the panel shown at $X,$Y left the drive" \
            "$(sed -n 's/^mode=//p' "$disc"), not $3"
}

# clicks_work NAME: Play and Stop answer clicks where the panel is shown.
clicks_work() {
    click_button "$1: Play" 0 playing
    click_button "$1: Stop" 3 stopped
}

# signed DWORD: the stored hexadecimal double word as a signed number.
signed() { echo $(((16#$1 ^ 0x80000000) - 0x80000000)); }

# closes_where_shown NAME: Esc ends the program, which saves the position the
# panel is shown at.
closes_where_shown() {
    geometry
    local shown=$X,$Y
    close_with_escape
    local saved
    [ -n "$(stored_dword Left)" ] && [ -n "$(stored_dword Top)" ] || fail "$1: no position was saved"
    saved=$(signed "$(stored_dword Left)"),$(signed "$(stored_dword Top)")
    [ "$saved" = "$shown" ] || fail "$1: saved $saved for a panel shown at $shown"
}

# clamped_drag NAME FROM_LEFT,FROM_TOP TO_LEFT TO_TOP SHOWN_LEFT,SHOWN_TOP: a
# caption drag from one place to another that the window manager changes;
# the panel takes the place shown, answers clicks there, and saves it.
clamped_drag() {
    echo "$1"
    start_spindo
    xdotool windowmove --sync "$spindo_window" "${2%,*}" "${2#*,}"
    expect_at "$1: placed" "$2"
    drag_caption_to "$3" "$4"
    expect_at "$1: the window manager's place" "$5"
    clicks_work "$1"
    closes_where_shown "$1"
}

# click_in_dialog X Y: a click in the dialog's client area, inside its
# 3-pixel border and 19-pixel caption.
click_in_dialog() {
    local X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    click_at $((X + 3 + $1)) $((Y + 22 + $2))
}
# toggle_taskbar_box: a click on "Remove application from taskbar".
toggle_taskbar_box() { click_in_dialog 14 248; }

# system_menu_moves: the system menu's Move follows the mouse, and a click
# ends it where the panel is shown.
system_menu_moves() {
    echo "the system menu's Move"
    write_settings DockMainPanelToDesktopBorders=0 RememberWindowPosition=1
    start_spindo
    xdotool windowmove --sync "$spindo_window" 300 300
    expect_at "placed for the Move" 300,300
    system_menu_move
    xdotool mousemove_relative --sync -- 100 50
    expect_at "the Move followed the mouse" 400,350
    xdotool click 1
    clicks_work "after the Move"
    closes_where_shown "after the Move"
}

# raise_activates: Raise from the media controls makes the panel the active
# window while another window is active.
raise_activates() {
    echo "Raise from the media controls, with another window active"
    start_spindo
    raise_activates_panel
    close_with_escape
}
