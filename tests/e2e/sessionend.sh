#!/usr/bin/env bash
# The desktop session ends while the panel runs: SIGTERM (systemd's user
# session, most session managers), SIGHUP (a closed terminal) and the X server
# going away each save what the panel holds, as its Close does, and the next
# start shows it: the place it was moved to and the always-on-top set in the
# dialog. Where the close would wait in a box, the session's end does not.
set -euo pipefail
spindo=$1
source "$(dirname "$0")/x11session.sh"
export SPINDO_DRIVES=

# The dialog's frame: a 3-pixel border and a 19-pixel caption.
client_left=3
client_top=22

above() { xprop -id "$spindo_window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }

# change_panel X Y: during the session the user moves the panel and sets
# "Main panel always on top" in the dialog, which stays open.
change_panel() {
    # The X server tells the program of the move before it hands it the key
    # that opens the dialog: the dialog's coming shows the move was taken.
    xdotool windowmove --sync "$spindo_window" "$1" "$2"
    moved_to=$(window_position)
    press 6
    wait_for 10 xdotool search --onlyvisible --name '^Settings' || fail "key 6 showed no dialog"
    local dialog
    dialog=$(xdotool search --onlyvisible --name '^Settings' | head -n 1)
    wait_for 10 managed "$dialog" || fail "the window manager did not map the dialog"
    xdotool mousemove --window "$dialog" $((client_left + 14)) $((client_top + 200)) click 1
    wait_for 5 above || fail "the always-on-top box did not act"
}

# ended_with STATUS CAUSE: the program ended by itself with STATUS and said why.
ended_with() {
    wait_exit
    local status=0
    wait "$spindo_pid" || status=$?
    [ "$status" -eq "$1" ] || fail "the program ended with status $status, not $1"
    grep -qF "the session is ending ($2)" "$e2e_work/spindo.log" || fail "nothing said about $2"
}

# shows_saved_state: the next start puts the panel where it was, above the others.
shows_saved_state() {
    [ "$(stored_dword MainPanelAlwaysOnTop)" = 00000001 ] ||
        fail "always-on-top was not saved: $(cat "$reg_file")"
    start_spindo
    wait_for 5 above || fail "the restarted panel is not above the others"
    [ "$(window_position)" = "$moved_to" ] ||
        fail "the restarted panel is at $(window_position), not at $moved_to"
    kill "$spindo_pid"
    wait_exit
}

for signal in TERM HUP; do
    echo "SIG$signal: the session's changes are saved, and the program ends with 0"
    : >"$e2e_work/spindo.log"
    write_settings RememberWindowPosition=1 MainPanelAlwaysOnTop=0
    start_spindo
    change_panel 300 200
    kill -s "$signal" "$spindo_pid"
    ended_with 0 "SIG$signal"
    shows_saved_state
done

echo "SIGTERM where the close would stop for an error box: saved, said on stderr, ended"
: >"$e2e_work/spindo.log"
write_settings RememberWindowPosition=1 MainPanelAlwaysOnTop=0 StopBeforeExit=1
start_spindo
change_panel 320 240
kill -s TERM "$spindo_pid"
ended_with 0 SIGTERM
grep -qF "There is no CD drive. (not shown in a box: the session is ending)" "$e2e_work/spindo.log" ||
    fail "the stop's error was not written to stderr"
shows_saved_state

# With a session bus the panel also serves the media controls, whose ending
# once met the toolkit half gone at exit (a crash, status 139).
for bus in without with; do
    echo "the X server ends, $bus a session bus: the session's changes are saved, the program ends with 1"
    : >"$e2e_work/spindo.log"
    if [ "$bus" = with ]; then start_session_bus; else unset DBUS_SESSION_BUS_ADDRESS; fi
    write_settings RememberWindowPosition=1 MainPanelAlwaysOnTop=0
    start_spindo
    if [ "$bus" = with ]; then
        wait_for 10 dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.GetNameOwner string:org.mpris.MediaPlayer2.spindo ||
            fail "the media controls were not served"
    fi
    change_panel 260 180
    kill "$xvfb_pid"
    ended_with 1 "the X server has gone"
    start_x_session
    shows_saved_state
done

echo "all session end cases passed"
