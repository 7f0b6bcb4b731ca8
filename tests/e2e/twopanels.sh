#!/usr/bin/env bash
# Two panels on one settings file, each changed in its own way (a setting
# ticked, a move), closed by Esc at the same moment: the file then holds the
# whole settings and the whole position of one of them, never a mix that no
# panel had. ROUNDS (default 5) repeats each case, since the saves meet only
# now and then.
set -euo pipefail
spindo=$1
rounds=${2:-5}
source "$(dirname "$0")/x11session.sh"
need xmessage x11-utils

export SPINDO_DRIVES=

# The dialog's frame: a 3-pixel border and a 19-pixel caption.
client_left=3
client_top=22

# start_panel NAME: starts a panel and keeps its process and window as
# NAME_pid and NAME_window.
start_panel() {
    start_spindo
    printf -v "$1_pid" %s "$spindo_pid"
    printf -v "$1_window" %s "$spindo_window"
}

# own_dialog: the settings dialog of the panel started last.
own_dialog() {
    xdotool search --all --pid "$spindo_pid" --onlyvisible --name '^Settings' 2>/dev/null | head -n 1 |
        grep .
}

# tick_in_dialog Y [CHECK]: key 6 shows the dialog of the panel started last, a
# click ticks the box whose client area top is Y (CHECK, if given, sees it
# done), and Esc closes the dialog, which keeps what was ticked for the panel's
# close. The focus goes back to the panel, so that the panel's Esc is its own.
tick_in_dialog() {
    press 6
    wait_for 10 own_dialog || fail "key 6 showed no dialog"
    local dialog
    dialog=$(own_dialog)
    wait_for 10 managed "$dialog" || fail "the window manager did not map the dialog"
    xdotool mousemove --window "$dialog" $((client_left + 14)) $((client_top + $1 + 8)) click 1
    [ -z "${2:-}" ] || wait_for 5 "$2" || fail "the box at $1 was not ticked"
    xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
    xdotool key --window "$dialog" Escape
    xdotool keyup Escape
    wait_for 5 no_dialog || fail "Esc left the dialog open"
    wait_for 10 active "$spindo_window" || fail "the focus did not come back to the panel"
}
no_dialog() { ! own_dialog >/dev/null; }

# at WINDOW LEFT,TOP: the window is shown there.
at() { [ "$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^[XY]=//p' | paste -sd, -)" = "$2" ]; }

a_on_top() { xprop -id "$a_window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }

# A window of another program that takes the focus before both Escapes: each
# panel then gets its key as an event of its own. A key typed into the focused
# panel through the X server's input would go wherever the focus is when the
# server takes it, and the focus moves as the other panel closes.
xmessage -geometry +0+650 "Spindo test: focus" >"$e2e_work/xmessage.log" 2>&1 &
e2e_pids+=($!)
wait_for 10 sh -c "xdotool search --onlyvisible --class Xmessage | grep -q ." ||
    fail "xmessage did not show its window"
focus_holder=$(xdotool search --onlyvisible --class Xmessage | head -n 1)

# escape_both: Esc to both panels at once; both end.
escape_both() {
    xdotool windowactivate --sync "$focus_holder" >/dev/null 2>&1 || true
    wait_for 10 active "$focus_holder" || fail "the focus did not go to xmessage"
    xdotool key --window "$a_window" Escape &
    local first=$!
    xdotool key --window "$b_window" Escape &
    wait "$first" $! || true
    wait_for 10 sh -c "! kill -0 $a_pid && ! kill -0 $b_pid" || fail "a panel did not end"
}

# expect_one_panels WHAT NAME NAME A B: the two dwords the file holds are
# panel a's (A) or panel b's (B), as numbers, never one of each.
expect_one_panels() {
    local first second saved
    first=$(stored_dword "$2") second=$(stored_dword "$3")
    saved="$((16#${first:-ffff})),$((16#${second:-ffff}))"
    [ "$saved" = "$4" ] || [ "$saved" = "$5" ] ||
        fail "round $round: saved $1 $saved, which no panel had (a: $4, b: $5): $(cat "$reg_file")"
}

echo "settings: one panel ticks always-on-top, the other the restore of the last drive"
for round in $(seq "$rounds"); do
    write_settings MainPanelAlwaysOnTop=0 RestoreLastDrive=0
    start_panel a
    tick_in_dialog 192 a_on_top  # "Main panel always on top"
    start_panel b
    tick_in_dialog 288  # "Automatically restore last used device"
    escape_both
    expect_one_panels "always-on-top,restore" MainPanelAlwaysOnTop RestoreLastDrive 1,0 0,1
done

echo "position: one panel moved across and down, the other across only"
for round in $(seq "$rounds"); do
    write_settings RememberWindowPosition=1
    printf '[HKEY_CURRENT_USER\\Software\\Zubo\\Spindo2\\Window]\n"Left"=dword:%08x\n"Top"=dword:%08x\n\n' \
        100 100 >>"$reg_file"
    start_panel a
    xdotool windowmove --sync "$a_window" 300 400
    wait_for 5 at "$a_window" 300,400 || fail "panel a did not move"
    start_panel b
    at "$b_window" 100,100 || fail "panel b started at $(window_position), not at the stored 100,100"
    xdotool windowmove --sync "$b_window" 500 100
    wait_for 5 at "$b_window" 500,100 || fail "panel b did not move"
    escape_both
    expect_one_panels "the place" Left Top 300,400 500,100
done
echo "two panels: ok"
