#!/usr/bin/env bash
# The desktop's media controls: the real program on a private session bus,
# driven and read with playerctl as the media keys and applets would, its CD
# commands checked in the simulated drive's state file.
set -euo pipefail
spindo=$1
source "$(dirname "$0")/x11session.sh"
source "$(dirname "$0")/mediacontrols.sh"

disc=$e2e_work/disc.state
export SPINDO_DRIVES="d=sim:$disc"

# Three tracks of ten seconds with CD-Text, in the given mode and position.
write_disc() {  # MODE POSITION
    cat >"$disc" <<STATE
mode=$1
tracks=0,750,1500
leadout=2250
position=$2
play_to=2250
recorded_at_ms=$(date +%s%3N)
disc_title=Spindo Sampler
disc_performer=The Testers
track_titles=Opening|Second Song|Closing
STATE
}

expect_mode() {  # MODE AFTER
    wait_for 10 grep -qx "mode=$1" "$disc" ||
        fail "after $2 the drive should be $1, is '$(sed -n 's/^mode=//p' "$disc")'"
}

write_disc stopped 0
start_spindo
expect_player "the status at start" Stopped status

echo "play, pause and stop from the bus reach the drive"
player play
expect_mode playing "play from the bus"
expect_player "the status" Playing status
player pause
expect_mode paused "pause from the bus"
expect_player "the status" Paused status
echo "the panel's Pause after a pause from the bus resumes"
press 3
expect_mode playing "the panel's key 3"
expect_player "the status" Playing status
player stop
expect_mode stopped "stop from the bus"
expect_player "the status" Stopped status

echo "the disc's CD-Text and the track read back"
expect_player "the track number" 1 metadata xesam:trackNumber
expect_player "the title" Opening metadata xesam:title
expect_player "the album" "Spindo Sampler" metadata xesam:album
expect_player "the artist" "The Testers" metadata xesam:artist
expect_player "the track length" 10000000 metadata mpris:length

echo "next and previous"
player play
expect_mode playing "play from the bus"
player next
wait_for 10 grep -qx position=750 "$disc" || fail "next did not reach track 2: $(cat "$disc")"
expect_player "the title after next" "Second Song" metadata xesam:title
# Well into track 3, Previous goes back to the start of track 3.
write_disc playing 1800
player previous
wait_for 10 grep -qx position=1500 "$disc" || fail "previous did not reach track 3's start: $(cat "$disc")"
expect_player "the track number after previous" 3 metadata xesam:trackNumber

echo "a disc that ends by itself is reported stopped"
player --follow status >"$e2e_work/follow.txt" 2>&1 &
e2e_pids+=($!)
wait_for 10 grep -qx Playing "$e2e_work/follow.txt" || fail "playerctl --follow saw no Playing"
# Half a second before the end of the disc, a change the panel did not make.
write_disc playing 2212
wait_for 10 sh -c "tail -n 1 '$e2e_work/follow.txt' | grep -qx Stopped" ||
    fail "the end of the disc was not announced: $(cat "$e2e_work/follow.txt")"

echo "a second Spindo, whose name the first holds, works as before and says nothing"
first_pid=$spindo_pid first_window=$spindo_window
log_size=$(stat -c %s "$e2e_work/spindo.log")
e2e_untraced=1 start_spindo
press 1
expect_mode playing "key 1 in the second Spindo"
[ "$(playerctl --list-all)" = spindo ] || fail "players on the bus: $(playerctl --list-all 2>&1)"
close_with_escape
[ "$(stat -c %s "$e2e_work/spindo.log")" = "$log_size" ] ||
    fail "the second Spindo said: $(tail -c +$((log_size + 1)) "$e2e_work/spindo.log")"
spindo_pid=$first_pid spindo_window=$first_window

echo "Raise brings back a minimized panel"
xdotool windowminimize --sync "$spindo_window"
dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.spindo /org/mpris/MediaPlayer2 \
    org.mpris.MediaPlayer2.Raise >/dev/null || fail "Raise was not answered"
wait_for 10 sh -c "xwininfo -id $spindo_window | grep -q IsViewable" ||
    fail "the panel was not raised: $(xwininfo -id "$spindo_window" | grep 'Map State')"

echo "Raise activates the panel while another window is active"
raise_activates_panel

echo "Quit closes the panel as Esc does"
rm -f "$reg_file"
dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.spindo /org/mpris/MediaPlayer2 \
    org.mpris.MediaPlayer2.Quit >/dev/null || fail "Quit was not answered"
wait_exit
[ -f "$reg_file" ] || fail "the settings were not stored at Quit"
echo "PASS"
