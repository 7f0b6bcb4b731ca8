# Sourced by the desktop sessions of the end-to-end tests (x11session.sh,
# gnomesession.sh): a private HOME and helpers to start the program and wait
# for what it does. The session sets DISPLAY.

# Every test runs again in mount, process and network namespaces of its own
# (as a user, with a user namespace in which the user is root): what it
# mounts, and every process it starts, end with it, and its X server, buses and
# local services cannot meet another test's.
if [ -z "${SPINDO_E2E_NAMESPACE:-}" ]; then
    export SPINDO_E2E_NAMESPACE=1
    e2e_unshare=(unshare --mount --propagation private --pid --fork --kill-child --mount-proc --net)
    [ "$(id -u)" -eq 0 ] || e2e_unshare+=(--map-root-user)
    exec "${e2e_unshare[@]}" bash "$0" "$@"
fi
# An X server's lock file in /tmp holds its process id, which means nothing
# across process namespaces, and an X server that finds its display's abstract
# socket taken moves on to the next number (where, seen with several servers
# starting at once, its first client could not connect). A private /tmp and a
# private network namespace (the abstract sockets' own) give every test's
# server the first display, alone.
[ $$ -eq 1 ] || { echo "FAIL: the test runs outside namespaces of its own" >&2; exit 1; }
# What the test runs may live in the machine's /tmp (a clone built there,
# CI's folder of allowed programs): those folders are bound into the new
# /tmp, which is made aside and moved into place once they are in it.
e2e_new_tmp=$(mktemp -d /tmp/spindo-e2e-tmp-XXXXXX)
mount -t tmpfs -o mode=1777 tmpfs "$e2e_new_tmp"
for e2e_kept in ${PATH//:/ } "$@" "$PWD"; do
    [[ $e2e_kept == /tmp/?* ]] || continue
    e2e_kept=${e2e_kept#/tmp/} && e2e_kept=${e2e_kept%%/*}
    [ -d "/tmp/$e2e_kept" ] && [ ! -e "$e2e_new_tmp/$e2e_kept" ] || continue
    mkdir "$e2e_new_tmp/$e2e_kept" && mount --bind "/tmp/$e2e_kept" "$e2e_new_tmp/$e2e_kept"
done
exec {e2e_host_tmp}</tmp
# -n: a move is recorded in the machine's /run/mount/utab, which is not the
# test's to write.
mount -n --move "$e2e_new_tmp" /tmp
rmdir "/dev/fd/$e2e_host_tmp/${e2e_new_tmp#/tmp/}"
exec {e2e_host_tmp}<&-
# Every X server (Xvfb, GNOME's Xwayland) compiles its keymap into /var/lib/xkb,
# in a file named after its display, the first in every test, and removes it
# once loaded: servers of tests starting at once took or removed each other's
# ("XKB: Failed to compile keymap"). A private folder there is this test's own.
mount -t tmpfs -o mode=0755 tmpfs /var/lib/xkb ||
    { echo "FAIL: no private /var/lib/xkb (it comes with the Debian package xserver-common)" >&2; exit 1; }
python3 "$(dirname "${BASH_SOURCE[0]}")/loopback-up.py" ||
    { echo "FAIL: the test's network has no loopback (python3 comes with the Debian package python3)" >&2; exit 1; }

# need PROGRAM PACKAGE: a program the test runs; when it is missing the test
# fails, naming the Debian package that scripts/install-deps.sh installs it from.
need() {
    command -v "$1" >/dev/null 2>&1 && return
    echo "FAIL: $1 is not installed: it comes with the Debian package $2" \
        "(scripts/install-deps.sh test installs it)" >&2
    exit 1
}

e2e_work=$(mktemp -d /tmp/spindo-e2e-XXXXXX)
e2e_pids=()

e2e_cleanup() {
    local pid
    for pid in "${e2e_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    # A process that is stuck ignores the request; it is not waited for.
    wait_for 10 e2e_all_ended ||
        for pid in "${e2e_pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$e2e_work"
}
trap e2e_cleanup EXIT
e2e_all_ended() {
    local pid
    for pid in "${e2e_pids[@]}"; do ! kill -0 "$pid" 2>/dev/null || return 1; done
}

fail() {
    set +e
    echo "FAIL: $*" >&2
    {
        echo "--- windows:"
        timeout 5 xwininfo -root -tree 2>&1 | grep -iE "spindo|light" | head -n 20
        if [ -z "${spindo_pid:-}" ]; then echo "--- the program was not started"
        elif kill -0 "$spindo_pid" 2>/dev/null; then echo "--- the program is running"
        else wait "$spindo_pid"; echo "--- the program ended with status $?"; fi
        local log
        for log in "$e2e_work"/*.log; do
            [ -s "$log" ] && [ "$log" != "$e2e_work/spindo.log" ] || continue
            echo "--- last lines of $(basename "$log"):"
            tail -n 15 "$log"
        done
        echo "--- program output:"
        cat "$e2e_work/spindo.log" 2>/dev/null
    } >&2
    exit 1
}

# Seventeen or more desktops side by side on two cores answer several times
# slower than one alone.
export WAIT_FOR_PATIENCE=${WAIT_FOR_PATIENCE:-3}
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wait-for.sh"

export HOME=$e2e_work/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
export XDG_CACHE_HOME=$HOME/.cache XDG_RUNTIME_DIR=$e2e_work/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM SESSION_MANAGER
# No test asks the real disc names services: a closed local port stands for them
# unless a test serves them itself.
export SPINDO_MUSICBRAINZ_URL=http://127.0.0.1:9 SPINDO_COVERART_URL=http://127.0.0.1:9

# start_session_bus: a private session bus for the test, started once; the
# window managers of the fuller desktops want it before they start.
start_session_bus() {
    [ -z "${e2e_bus_socket:-}" ] || return 0
    need dbus-daemon dbus
    e2e_bus_socket=$e2e_work/bus
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$e2e_bus_socket" \
        >"$e2e_work/dbus.log" 2>&1 &
    e2e_pids+=($!)
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$e2e_bus_socket
    wait_for 10 test -S "$e2e_bus_socket" || fail "the session bus did not start: $(cat "$e2e_work/dbus.log")"
}

reg_file=$XDG_CONFIG_HOME/spindo2/user.reg

# write_settings NAME=VALUE...: a store as the program itself would write it.
write_settings() {
    mkdir -p "$(dirname "$reg_file")"
    {
        printf 'Windows Registry Editor Version 5.00\n\n'
        printf '[HKEY_CURRENT_USER\\Software\\Zubo\\Spindo2]\n'
        local pair
        for pair in "$@"; do printf '"%s"=dword:%08x\n' "${pair%%=*}" "${pair#*=}"; done
        printf '\n'
    } >"$reg_file"
}

# stored_dword NAME: the value as the store holds it, or nothing.
stored_dword() {
    sed -n "s/^\"$1\"=dword:\([0-9a-f]*\)\r\?$/\1/p" "$reg_file" | head -n 1
}

# start_spindo: starts the program and sets spindo_pid and spindo_window.
start_spindo() {
    launch_spindo
    find_panel
}

# launch_spindo: starts the program and sets spindo_pid. The start is traced,
# unless e2e_untraced is set, so that find_panel can wait for its first frame.
launch_spindo() {
    spindo_log_mark=0
    if [ -f "$e2e_work/spindo.log" ]; then spindo_log_mark=$(wc -l <"$e2e_work/spindo.log"); fi
    spindo_untraced=${e2e_untraced:-}
    if [ -n "$spindo_untraced" ]; then
        "$spindo" >>"$e2e_work/spindo.log" 2>&1 &
    else
        SPINDO_STARTUP_TRACE=1 "$spindo" >>"$e2e_work/spindo.log" 2>&1 &
    fi
    spindo_pid=$!
    e2e_pids+=("$spindo_pid")
}

# The error report is a dialog box titled with the application's title (the
# application's own window has that title too, but is no dialog).
report_boxes() {
    local window found=1
    for window in $(xdotool search --all --pid "$spindo_pid" --onlyvisible --name '^Spindo 2\.0$' \
        2>/dev/null); do
        xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG &&
            echo "$window" && found=0
    done
    return $found
}

# managed WINDOW: the window manager has placed the window and shows it (it
# maps a window only once it has placed it).
managed() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# active WINDOW: the window has the focus.
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# painted: the program started last has painted its first frame.
painted() {
    tail -n +$((spindo_log_mark + 1)) "$e2e_work/spindo.log" | grep -q '^spindo-startup first-paint '
}

# menu_open: a popup menu of the program started last is on the screen: its
# only windows that pass the window manager by.
menu_open() {
    local window
    for window in $(xdotool search --all --pid "$spindo_pid" --onlyvisible --name '' 2>/dev/null); do
        xwininfo -id "$window" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
    done
    return 1
}
menu_closed() { ! menu_open; }

# find_panel: waits for the started program's panel and sets spindo_window.
find_panel() {
    # By process: the window of a program that just ended can linger a moment.
    # A search can fail while the window manager destroys a window of its own
    # during the walk, so it is retried until it names a live window.
    local deadline=$((SECONDS + 20))
    spindo_window=
    until [ -n "$spindo_window" ] && xprop -id "$spindo_window" WM_NAME >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || fail "the panel did not appear"
        sleep 0.1
        spindo_window=$(xdotool search --all --pid "$spindo_pid" --onlyvisible --name "Light Spindo" \
            2>/dev/null | head -n 1) || true
    done
    wait_for 10 managed "$spindo_window" || fail "the window manager did not map the panel"
    [ -n "$spindo_untraced" ] || wait_for 10 painted || fail "the panel was never painted"
}

# open_dialog: key 6 shows the settings dialog; sets dialog.
open_dialog() {
    press 6
    wait_for 10 xdotool search --onlyvisible --name '^Settings' || fail "key 6 showed no dialog"
    dialog=$(xdotool search --onlyvisible --name '^Settings' | head -n 1)
    wait_for 10 managed "$dialog" || fail "the window manager did not map the dialog"
}

# close_dialog: Esc, typed into the active dialog, closes it.
close_dialog() {
    xdotool windowactivate --sync "$dialog"
    xdotool key Escape
    wait_for 10 sh -c "! xdotool search --onlyvisible --name '^Settings'" || fail "Esc left the dialog open"
}

# press KEY: types KEY into the panel as a user would. xdotool sends the key's
# release as a synthetic event when the focus has moved away from the window
# (a key that opens, closes or covers it), and the server then holds the key
# down and repeats it into whatever has the focus; it is released by hand.
press() {
    xdotool windowactivate --sync "$spindo_window" >/dev/null 2>&1 || true
    local status=0
    xdotool key --window "$spindo_window" --clearmodifiers "$1" || status=$?
    xdotool keyup "$1"
    return $status
}

# wait_exit: the program ends within a few seconds.
wait_exit() {
    wait_for 10 sh -c "! kill -0 $spindo_pid" || fail "the program did not end"
}

# close_with_escape: Esc ends the program; the window can be gone before xdotool
# sends the key's release.
close_with_escape() {
    press Escape 2>/dev/null || true
    wait_exit
}

window_position() {
    xdotool getwindowgeometry --shell "$spindo_window" | sed -n 's/^[XY]=//p' | paste -sd, -
}
