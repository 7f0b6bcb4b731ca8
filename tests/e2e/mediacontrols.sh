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

# raise_activates_panel: Raise from the media controls makes the running
# panel the active window while another window is active.
raise_activates_panel() {
    need xmessage x11-utils
    xmessage -geometry +600+500 "another window" >"$e2e_work/xmessage.log" 2>&1 &
    local other_pid=$! other
    e2e_pids+=("$other_pid")
    wait_for 10 xdotool search --onlyvisible --classname xmessage || fail "the other window did not show"
    other=$(xdotool search --onlyvisible --classname xmessage | head -n 1)
    xdotool windowactivate --sync "$other"
    wait_for 10 active "$other" || fail "the other window did not become active"
    dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.spindo /org/mpris/MediaPlayer2 \
        org.mpris.MediaPlayer2.Raise >/dev/null || fail "Raise was not answered"
    wait_for 10 active "$spindo_window" ||
        fail "Raise left window $(xdotool getactivewindow) active, not the panel ($spindo_window);" \
            "its state: $(xprop -id "$spindo_window" _NET_WM_STATE)"
    kill "$other_pid"
}

# player_gone SOURCE: no CD player of the drive SOURCE runs (read from /proc,
# without a program whose own arguments would name the drive).
player_gone() {
    local cmdline
    for cmdline in /proc/[0-9]*/cmdline; do
        [[ $(tr '\0' ' ' <"$cmdline" 2>/dev/null) != *"spindo-cdplayer $1"* ]] || return 1
    done
}
