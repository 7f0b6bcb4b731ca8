# Sourced by the media controls' tests, after x11session.sh: a private session
# bus, and the program's player on it read with playerctl as the desktop's
# media applets read it.
need playerctl playerctl
need dbus-daemon dbus

bus_socket=$e2e_work/bus
dbus-daemon --session --nofork --nopidfile --address="unix:path=$bus_socket" \
    >"$e2e_work/dbus.log" 2>&1 &
e2e_pids+=($!)
export DBUS_SESSION_BUS_ADDRESS=unix:path=$bus_socket
wait_for 10 test -S "$bus_socket" || fail "the session bus did not start: $(cat "$e2e_work/dbus.log")"

player() { playerctl --player=spindo "$@"; }

# expect_player WHAT EXPECTED ARGS...: playerctl ARGS comes to read EXPECTED.
expect_player() {
    local what=$1 expected=$2
    shift 2
    wait_for 10 sh -c '[ "$(playerctl --player=spindo "$@")" = "$0" ]' "$expected" "$@" ||
        fail "$what should read '$expected', reads '$(player "$@" 2>&1)'"
}
