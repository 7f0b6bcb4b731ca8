# Sourced by the GNOME end-to-end tests: a private HOME and a headless GNOME
# Shell on Wayland of the test's own, whose XWayland shows the program, with
# the helpers of desktop.sh. The shell runs in unsafe mode, so that the tests
# can ask it (shell_eval) what it shows: its top bar, its running apps, its
# media controls.

# XWayland wants /tmp/.X11-unix writable by everyone; the test makes one in
# a private /tmp.
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"
need gnome-shell gnome-shell
need Xwayland xwayland
need gjs gjs
need dbus-daemon dbus
need gdbus libglib2.0-bin
need gsettings libglib2.0-bin
need xdotool xdotool
need xprop x11-utils
need xwininfo x11-utils
mkdir -m 1777 /tmp/.X11-unix || fail "no private /tmp/.X11-unix"

# start_bus NAME: a bus daemon at $XDG_RUNTIME_DIR/NAME.
start_bus() {
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$XDG_RUNTIME_DIR/$1" \
        >"$e2e_work/$1.log" 2>&1 &
    e2e_pids+=($!)
    wait_for 10 test -S "$XDG_RUNTIME_DIR/$1" || fail "the $1 did not start"
}
# The shell looks for logind on the system bus and ends without one: an empty
# stand-in is enough.
start_bus system_bus_socket
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/system_bus_socket
start_bus session_bus
export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/session_bus

# No banners over the panel, no overview from a pointer in the corner, and
# the test's extension (gnome-extension/: no input method daemon, whose start
# can leave the shell stuck).
gsettings set org.gnome.desktop.notifications show-banners false
gsettings set org.gnome.desktop.interface enable-hot-corners false
e2e_extension=spindo-e2e@example.org
mkdir -p "$XDG_DATA_HOME/gnome-shell/extensions"
ln -s "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/gnome-extension" \
    "$XDG_DATA_HOME/gnome-shell/extensions/$e2e_extension"
gsettings set org.gnome.shell enabled-extensions "['$e2e_extension']"

gnome-shell --headless --wayland --unsafe-mode --virtual-monitor 1024x768 \
    --wayland-display=spindo-e2e >"$e2e_work/shell.log" 2>&1 &
e2e_shell_pid=$!
e2e_pids+=($e2e_shell_pid)

# A step that hangs (a client of a shell or an XWayland that no longer
# answers) would hold the test until ctest ends it, with nothing said. Past
# this deadline every other process of the test's namespace is killed, and
# the test fails, naming the command it was stuck in.
e2e_deadline=240
trap 'fail "the test did not end within $e2e_deadline s; stuck in: $BASH_COMMAND" \
    "${FUNCNAME:+(in ${FUNCNAME[*]}, on: $*)}"' USR1
{
    sleep "$e2e_deadline"
    kill -USR1 $$
    kill -KILL -1
} &
e2e_pids+=($!)

wait_for 60 grep -q "Using public X11 display" "$e2e_work/shell.log" ||
    fail "GNOME Shell named no X11 display within 60 s"
DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$e2e_work/shell.log" | head -n 1)
wait_for 30 compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*" ||
    fail "GNOME Shell made no XWayland authority file within 30 s"
XAUTHORITY=$(compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*" | head -n 1)
export DISPLAY XAUTHORITY

# shell_eval JAVASCRIPT: the value the shell gives it, as a string.
shell_eval() {
    local reply
    reply=$(gdbus call --session --timeout 10 --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.gnome.Shell.Eval "$1") || return 1
    case $reply in
        "(true, "*) reply=${reply#"(true, '"}; printf '%s\n' "${reply%"')"}" ;;
        *) echo "$reply" >&2; return 1 ;;
    esac
}
# shell_says JAVASCRIPT EXPECTED: the shell gives that value.
shell_says() { [ "$(shell_eval "$1")" = "$2" ]; }

# The shell starts in its overview; the desktop shows once it is left, with
# the top bar's strip reserved.
wait_for 120 shell_says "Main.layoutManager._startingUp" false ||
    fail "GNOME Shell did not finish starting within 120 s (Main.layoutManager._startingUp);" \
        "$(kill -0 "$e2e_shell_pid" 2>/dev/null && echo "it still runs" || echo "it ended")"
shell_says "Main.extensionManager.lookup('$e2e_extension')?.state" 1 ||
    fail "the test's GNOME Shell extension is not enabled: $(shell_eval \
        "Main.extensionManager.lookup('$e2e_extension')?.error ?? 'not found'")"
gdbus call --session --timeout 10 --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.freedesktop.DBus.Properties.Set org.gnome.Shell OverviewActive "<false>" \
    >/dev/null || fail "the overview could not be left"
wait_for 60 sh -c 'xprop -root _NET_WORKAREA | grep -q "= 0, 32, 1024, 736"' ||
    fail "the top bar reserved no strip: $(xprop -root _NET_WORKAREA)"

# Input through the compositor, as a user's: a virtual pointer and keyboard
# of the shell's own seat, the devices that remote desktops use.
e2e_input_js='const Clutter = imports.gi.Clutter; const GLib = imports.gi.GLib;
const seat = Clutter.get_default_backend().get_default_seat();
globalThis.spindoPointer ??= seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
globalThis.spindoKeys ??= seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
const now = GLib.get_monotonic_time();'
shell_input() { shell_eval "$e2e_input_js $1" >/dev/null || fail "the shell took no input: $1"; }
# pointer_at X Y: the shell has the pointer there.
pointer_at() { shell_says "global.get_pointer().slice(0, 2).join()" "\"$1,$2\""; }
# real_pointer_to X Y: the pointer goes there.
real_pointer_to() {
    shell_input "spindoPointer.notify_absolute_motion(now, $1, $2);"
    wait_for 10 pointer_at "$1" "$2" || fail "the pointer did not come to $1,$2"
}
# real_click BUTTON: a click of button 1 (left) or 3 (right) where the pointer is.
real_click() {
    local button=$1
    [ "$button" = 1 ] && button=Clutter.BUTTON_PRIMARY || button=Clutter.BUTTON_SECONDARY
    shell_input "spindoPointer.notify_button(now, $button, Clutter.ButtonState.PRESSED);
        spindoPointer.notify_button(now + 1000, $button, Clutter.ButtonState.RELEASED);"
}
# real_key NAME: a key by its Clutter name (m, Escape, Return).
real_key() {
    shell_input "spindoKeys.notify_keyval(now, Clutter.KEY_$1, Clutter.KeyState.PRESSED);
        spindoKeys.notify_keyval(now + 1000, Clutter.KEY_$1, Clutter.KeyState.RELEASED);"
}
