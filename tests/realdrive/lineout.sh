#!/usr/bin/env bash
# In the guest (see realdrive.sh): the panel on /dev/sr0 kept on its line-out
# (SPINDO_DRIVES=d=lineout:/dev/sr0), where the drive itself plays: PLAY AUDIO
# MSF, the position from READ SUB-CHANNEL, Pause, Resume, Next and Stop; Eject,
# refused while another program locks the door; a disc inserted while the
# panel runs; no disc and an open tray, and the exit's Stop on them.
set -euo pipefail
spindo=$1
source "$(dirname "$0")/guest/inside.sh"
export SPINDO_DRIVES=d=lineout:/dev/sr0

eval "$(disc_facts disc)"
eval "$(disc_facts other)"

drive_stopped() { ! drive_is audio playing && ! drive_is audio paused; }

# position_moves: the position the media controls show has passed 1 second.
position_moves() { [ "$(player position | cut -d . -f 1)" -ge 1 ]; }

echo "Play: PLAY AUDIO MSF from track 1 to the lead-out; Next, early in track 1"
start_spindo
mark play
press 1
expect_player "the status after Play" Playing status
mark next
press 2
expect_command "Next" "^PLAY AUDIO MSF start=$(msf "${disc_start[2]}") end=$(msf "$disc_leadout") good" next
expect_player "the track after Next" "${disc_titles[2]}" metadata xesam:title
expect_command "Play" "^PLAY AUDIO MSF start=$(msf "${disc_start[1]}") end=$(msf "$disc_leadout") good" play next
wait_for 10 drive_is audio playing || fail "Play: the drive does not play ($(drive status))"

echo "the position follows READ SUB-CHANNEL"
wait_for 30 position_moves || fail "the position shown stays at $(player position)"
mark pause
press 3
expect_player "the status after Pause" Paused status
expect_command "Pause" "^PAUSE/RESUME resume=0 good" pause
wait_for 10 drive_is audio paused || fail "Pause: the drive does not pause ($(drive status))"
# Paused, the drive's head stands still: the position shown is the drive's.
head_at=$(drive_state lba)
track=$(track_at "$head_at")
shown=$(player position | cut -d . -f 1)
[ "$shown" = $(((head_at - disc_start[track]) / 75)) ] ||
    fail "Pause: the position shown is $shown s into its track, the drive stands at $(msf "$head_at"), in track $track"
expect_player "the paused track" "${disc_titles[track]}" metadata xesam:title

mark resume
press 3
expect_player "the status after Resume" Playing status
expect_command "Resume" "^PAUSE/RESUME resume=1 good" resume

echo "a playing drive is asked only for its position"
expect_quiet

mark stop
press 4
expect_player "the status after Stop" Stopped status
wait_for 10 drive_stopped || fail "Stop: the drive plays on ($(drive status))"
mark stopped

echo "Eject opens the tray"
mark eject
press 5
wait_for 10 drive_is tray open || fail "Eject: the tray is not open ($(drive status))"
expect_command "Eject" "^START STOP UNIT loej=1 start=0 good" eject
drive close >/dev/null
mark ejected

echo "Eject with the door locked by another program: refused, and the tray stays"
drive lock >/dev/null
mark locked-eject
press 5
wait_for 10 refused_since locked-eject ||
    fail "locked Eject: the drive refused nothing: $(commands locked-eject)"
drive_is tray closed || fail "locked Eject: the tray opened ($(drive status))"
expect_player "the status after a refused Eject" Stopped status
drive unlock >/dev/null
mark locked-ejected

echo "Eject with the door locked by another program in the guest: refused, the lock kept"
refused_eject_keeps_the_lock

echo "a disc inserted while the panel runs is seen"
drive open >/dev/null
drive remove >/dev/null
mark insert
drive insert "$host_share/discs/other.cue" >/dev/null
expect_player "the new disc's album" "$other_title" metadata xesam:album
press 1
expect_command "Play on the new disc" "^PLAY AUDIO MSF start=$(msf "${other_start[1]}") end=$(msf "$other_leadout") good" insert
press 4
expect_player "the status after Stop" Stopped status
mark inserted
close_with_escape

# every_button_answers CASE: each button's key is taken, no error report
# shows, and the panel goes on; the exit's Stop ends the program.
every_button_answers() {
    write_settings StopBeforeExit=1
    start_spindo
    local key
    for key in 1 2 3 4 5; do
        mark "$1-key-$key"
        press "$key"
    done
    mark "$1-exit"
    # The panel still takes a key: the dialog opens and closes.
    open_dialog
    close_dialog
    report_boxes >/dev/null && fail "$1: an error report appeared"
    close_with_escape
    mark "$1-ended"
}

echo "the tray open: every button answers, and the exit's Stop"
drive open >/dev/null
every_button_answers open-tray
drive_is tray open || fail "a key closed the open tray ($(drive status))"

echo "no disc: every button answers, and the exit's Stop"
drive remove >/dev/null
drive close >/dev/null
every_button_answers no-disc
