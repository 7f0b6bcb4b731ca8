#!/usr/bin/env bash
# A disc image's player that hangs (stopped with SIGSTOP) while the panel plays
# it: Play shows "The CD player does not answer", and while that box is open a
# media-control read arrives, as a desktop applet reads the position of a
# playing disc. The box closes, the keys and the media controls answer, and
# SIGTERM ends the panel.
set -euo pipefail
spindo=$1
source "$(dirname "$0")/x11session.sh"
source "$(dirname "$0")/mediacontrols.sh"

# One minute of silence as one audio track, heard through SDL's file output.
head -c $((2352 * 75 * 60)) /dev/zero >"$e2e_work/disc.bin"
printf 'FILE "disc.bin" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n' >"$e2e_work/disc.cue"
export SPINDO_DRIVES="d=$e2e_work/disc.cue" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$e2e_work/heard.raw

# player_pid: the running player's process id, which it writes into the drive's
# life lock; nothing when none has run.
player_pid() { cat "$XDG_RUNTIME_DIR"/spindo/*.lock 2>/dev/null | head -n 1 || true; }

# The box: a window of the program's other than the panel, titled as the program.
box_window() {
    xdotool search --all --pid "$spindo_pid" --onlyvisible --name '^Spindo 2.0$' 2>/dev/null |
        grep -vx "$spindo_window" | head -n 1
}
box_shown() { [ -n "$(box_window)" ]; }
box_gone() { [ -z "$(box_window)" ]; }

start_spindo
expect_player "the status at start" Stopped status
press 1
expect_player "the status after Play" Playing status
hung=$(player_pid)
[ -n "$hung" ] || fail "Play started no player"
kill -s STOP "$hung"

echo "Play with the player hung: the box shows, and a media-control read is answered meanwhile"
press 1
wait_for 10 box_shown || fail "no box said that the player does not answer"
timeout 5 playerctl --player=spindo position >/dev/null ||
    fail "a media-control read while the box was open was not answered"
timeout 5 playerctl --player=spindo status >/dev/null ||
    fail "a second media-control read while the box was open was not answered"

echo "the box closes, and the keys and the media controls answer"
# Its OK button has the focus: Return presses it.
xdotool windowactivate --sync "$(box_window)" >/dev/null 2>&1 || true
xdotool key Return
wait_for 10 box_gone || fail "the box did not close"
# The key's play goes on with a new player in place of the hung one.
expect_player "the status after the box" Playing status
wait_for 10 sh -c "! kill -0 $hung" || fail "the hung player was not ended"
[ "$(player_pid)" != "$hung" ] || fail "the hung player was not replaced"
press 4
expect_player "the status after the panel's Stop" Stopped status
player play
expect_player "the status after Play from the bus" Playing status

echo "SIGTERM ends the panel"
kill -s TERM "$spindo_pid"
wait_exit
status=0
wait "$spindo_pid" || status=$?
[ "$status" -eq 0 ] || fail "the panel ended with status $status, not 0"
echo "the hung player held nothing"
