# Sourced by the media controls' tests, after x11session.sh: a private session
# bus, and the program's player on it read with playerctl as the desktop's
# media applets read it.
need playerctl playerctl
start_session_bus

player() { playerctl --player=spindo "$@"; }

# expect_player WHAT EXPECTED ARGS...: playerctl ARGS comes to read EXPECTED.
expect_player() {
    local what=$1 expected=$2
    shift 2
    wait_for 10 sh -c '[ "$(playerctl --player=spindo "$@")" = "$0" ]' "$expected" "$@" ||
        fail "$what should read '$expected', reads '$(player "$@" 2>&1)'"
}
