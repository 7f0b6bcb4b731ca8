# Sourced by the end-to-end tests: a private HOME, an Xvfb display with openbox,
# and helpers to start the program and wait for what it does.

source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"
need Xvfb xvfb
[ -n "${e2e_window_manager:-}" ] || need openbox openbox
need xdotool xdotool
need xprop x11-utils
need xwininfo x11-utils

# start_x_session: an X server with a window manager; sets xvfb_pid. Xvfb
# picks a free display itself and writes its number to the pipe. A test may set
# e2e_screen_size (WIDTHxHEIGHTxDEPTH) before sourcing this for another size,
# e2e_window_manager to the command of another window manager, and
# e2e_x_session_later to start the session itself, once what the window
# manager needs (a session bus) is there.
# -noreset: an X server resets itself whenever its last client leaves, and a
# client that connects during the reset is refused ("Failed to open the
# display"). The first client to leave is the check that waits for the window
# manager, often before the window manager has connected.
start_x_session() {
    exec {display_fd}<> <(:)
    Xvfb -displayfd "$display_fd" -screen 0 "${e2e_screen_size:-1024x768x24}" -nolisten tcp -noreset >"$e2e_work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    e2e_pids+=("$xvfb_pid")
    read -r -t 15 display_number <&"$display_fd" || fail "Xvfb did not start: $(cat "$e2e_work/xvfb.log")"
    export DISPLAY=:$display_number

    ${e2e_window_manager:-openbox} >"$e2e_work/wm.log" 2>&1 &
    e2e_pids+=($!)
    wait_for 15 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
        fail "the window manager did not start on $DISPLAY: $(cat "$e2e_work/wm.log" "$e2e_work/xvfb.log")"
}
[ -n "${e2e_x_session_later:-}" ] || start_x_session
