#!/usr/bin/env bash
# In the guest (see realdrive.sh): the panel on the drive that libcdio finds
# at /dev/sr0, heard digitally as the automatic choice makes it, its sound
# recorded by SDL's disk output. Play, Pause, Resume, Next and Stop heard
# sample for sample; the drive slowed to 4x; CD-Text and the disc ID through
# the drive; unreadable sectors heard as silence; a drive without CD-DA reads
# played on its line-out; a key answered while the drive holds a read.
set -euo pipefail
spindo=$1
source "$(dirname "$0")/guest/inside.sh"
unset SPINDO_DRIVES
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$e2e_work/heard.raw
second=44100 # samples

eval "$(disc_facts disc)"
# sample_of LBA: the number of the disc's sample at the start of a sector.
sample_of() { echo $((disc_first_sample + $1 * 588)); }

# heard_from SAMPLE: a piece of the recording begins at the sample (and so
# follows something else than the sample before it).
heard_from() { heard | grep -q "^$1 "; }

# ends_in_silence: the recording ends in half a second of silence or more.
ends_in_silence() {
    local last
    last=$(heard | tail -n 1)
    [ "${last% *}" = silence ] && [ "${last#* }" -ge $((second / 2)) ]
}

# The disc names services' stand-in, which computes the disc ID from the
# drive's own image.
requests=$e2e_work/requests.txt
/usr/bin/python3 "$realdrive_dir/../e2e/musicbrainz.py" "$guest_share/discs/disc.cue" "$e2e_work/cover.png" \
    "$requests" >"$e2e_work/port" 2>"$e2e_work/services.log" &
e2e_pids+=($!)
wait_for 20 grep -q . "$e2e_work/port" || fail "the test services did not start: $(cat "$e2e_work/services.log")"
export SPINDO_MUSICBRAINZ_URL=http://127.0.0.1:$(cat "$e2e_work/port")
export SPINDO_COVERART_URL=$SPINDO_MUSICBRAINZ_URL
image_disc_id=$(cd "$realdrive_dir/../e2e" && /usr/bin/python3 -c 'import sys, musicbrainz
print(musicbrainz.disc_id(*musicbrainz.read_toc(sys.argv[1])))' "$guest_share/discs/disc.cue")

echo "the settings dialog lists the drive libcdio found"
start_spindo
open_dialog
# Inside the dialog's 3-pixel border and 19-pixel caption: "Play from the
# default CD-Audio device" off, which opens the list, then its first row.
xdotool mousemove --window "$dialog" 17 38 click 1
xdotool mousemove --window "$dialog" 43 78 click 1
wait_for 10 xdotool search --onlyvisible --name '^ Light Spindo \(D:\)$' ||
    fail "the dialog's first drive is not d: (the panel reads '$(xdotool getwindowname "$spindo_window")')"
close_dialog

echo "Play: the track's samples from its first, the drive slowed to 4x"
mark play
press 1
expect_player "the status after Play" Playing status
wait_for 30 heard_from "$(sample_of "${disc_start[1]}")" ||
    fail "Play: the recording does not hold track 1 from its start: $(heard)"
[ "$(heard_piece 1 | cut -d ' ' -f 1)" = "$(sample_of "${disc_start[1]}")" ] ||
    fail "Play: something else was heard before track 1: $(heard)"

echo "Pause stops on a sample; Resume goes on from the next"
mark pause
press 3
expect_player "the status after Pause" Paused status
# Silence is heard while paused, and no sample more.
wait_for 30 ends_in_silence || fail "Pause: no silence followed the pause: $(heard)"
paused_at=$(heard_piece -1)
mark resume
press 3
expect_player "the status after Resume" Playing status
resumed_from=$((${paused_at% *} + ${paused_at#* }))
wait_for 30 heard_from "$resumed_from" || fail "Resume: the next sample heard is not $resumed_from: $(heard)"

echo "Next: track 2 from its first sample, with its CD-Text"
mark next
press 2
wait_for 30 heard_from "$(sample_of "${disc_start[2]}")" || fail "Next: the recording does not go on with track 2: $(heard)"
expect_command "Play" '^SET CD SPEED read_kbs=70[5-8] ' play pause
expect_command "Play" '^READ CD .* good$' play pause
expect_player "the album (CD-Text)" "$disc_title" metadata xesam:album
expect_player "track 2's title (CD-Text)" "${disc_titles[2]}" metadata xesam:title
expect_player "track 2's artist (CD-Text)" "${disc_performers[2]}" metadata xesam:artist

echo "a playing drive is asked only for its position"
expect_quiet

echo "a slow drive never holds a key press: Pause is shown while a read is held"
# A held READ CD keeps the kernel's lock on /dev/sr0, which every open and
# ioctl of the device waits for: Pause and its status must not touch the device.
reads_held() { drive status | grep -qE ' held=[1-9]'; }
drive fault hold-reads >/dev/null
wait_for 30 reads_held || fail "the player made no read that the drive could hold"
# A panel that waits on the lock answers no one: the reads are let go before
# the failure is told, so that the panel and the guest can end.
paused_shown() { [ "$(timeout 5 playerctl --player=spindo status)" = Paused ]; }
mark held
press 3
wait_for 10 paused_shown || {
    drive release-reads >/dev/null
    fail "Pause was not shown while the player's read was held; the status reads '$(player status 2>&1)'"
}
mark paused-held
drive release-reads >/dev/null
# The drive's log, where a held read's line comes once it is answered: a READ
# CD was taken before Paused was shown and answered after.
held_across() { /usr/bin/python3 "$realdrive_dir/drivelog.py" --during "$drive_log" "$1" | grep -q '^READ CD '; }
wait_for 30 held_across paused-held || fail "no READ CD was held while Pause was shown: $(commands held)"
press 3
expect_player "the status after Resume, the reads let go" Playing status

echo "the disc ID from the drive's table of contents is the image's"
wait_for 30 grep -q "^/ws/2/discid/" "$requests" || fail "no disc ID was looked up"
grep -qx "/ws/2/discid/$image_disc_id.*" "$requests" ||
    fail "the disc ID looked up is not the image's ($image_disc_id): $(cat "$requests")"

echo "Stop: the player ends"
mark stop
press 4
expect_player "the status after Stop" Stopped status
wait_for 10 player_gone /dev/sr0 || fail "Stop left the player running"

# The track that Stop left the drive in, by the last sample heard.
last_piece=$(heard_piece -1)
stopped_in=$(track_at $(((${last_piece% *} + ${last_piece#* } - 1 - disc_first_sample) / 588)))

echo "Eject with the door locked by another program: refused, the stopped place kept"
refused_eject_keeps_the_lock

echo "unreadable sectors are heard as silence, and the play goes on"
# Next on the stopped drive goes to the start of the track after the one Stop
# left it in (a forgotten place would be track 1's, and Next then track 2),
# and Play from there meets sectors that cannot be read.
next_track=$((stopped_in < ${#disc_start[@]} ? stopped_in + 1 : stopped_in))
bad=$((${disc_start[next_track]} + 150))
drive fault medium-error "$bad" 20 always >/dev/null
# Each player writes its recording afresh.
rm -f "$SDL_DISKAUDIOFILE"
mark unreadable
press 2
press 1
expect_player "the track after Next and Play" "${disc_titles[next_track]}" metadata xesam:title
wait_for 30 heard_from "$(sample_of "${disc_start[next_track]}")" ||
    fail "Next and Play after a refused Eject in track $stopped_in did not play track $next_track: $(heard)"
wait_for 60 heard_from "$(sample_of $((bad + 20)))" ||
    fail "the play did not go on after the unreadable sectors: $(heard | tail -n 5)"
recording=$(heard)
after=$(sample_of $((bad + 20)))
before=$(grep -B 1 "^$after " <<<"$recording" | head -n 1)
[ "${before% *}" = silence ] && [ "${before#* }" -ge $((20 * 588)) ] ||
    fail "the unreadable sectors were not heard as silence: $recording"
read -r first count < <(grep -v '^silence' <<<"$recording" | grep -B 1 "^$after " | head -n 1)
[ $((first + count)) = "$(sample_of "$bad")" ] ||
    fail "the sound before the unreadable sectors does not reach them: $recording"
press 4
expect_player "the status after Stop" Stopped status
wait_for 10 player_gone /dev/sr0 || fail "Stop left the player running"
drive clear-faults >/dev/null

close_with_escape

echo "a drive without CD-DA reads plays on its line-out"
drive fault no-cdda >/dev/null
start_spindo
mark no-cdda
press 1
expect_player "the status after Play" Playing status
expect_command "Play without CD-DA reads" "^PLAY AUDIO MSF " no-cdda
press 4
expect_player "the status after Stop" Stopped status
close_with_escape
