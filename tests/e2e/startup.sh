#!/usr/bin/env bash
# The timeline of the start that the benchmark reads: printed only when asked
# for, every step once, in the order of the start, up to the first frame. What
# the first frame does not need comes later or not at all: the window's icon
# follows it, and the cue sheet reader is loaded only for a cue sheet.
set -euo pipefail
spindo=$1
source "$(dirname "$0")/x11session.sh"
export SPINDO_DRIVES="d=sim:$e2e_work/disc.state"

echo "without SPINDO_STARTUP_TRACE: no timeline"
e2e_untraced=1 start_spindo
close_with_escape
! grep -q spindo-startup "$e2e_work/spindo.log" || fail "a timeline was printed unasked"

echo "with SPINDO_STARTUP_TRACE: the steps of the start, in order"
export SPINDO_STARTUP_TRACE=1
start_spindo
unset SPINDO_STARTUP_TRACE
wait_for 10 grep -q "spindo-startup first-paint" "$e2e_work/spindo.log" ||
    fail "the timeline has no first frame"
# Later paints add nothing to the timeline.
press 1
close_with_escape
expected="libraries-loaded toolkit-started application-initialized main-form-constructed
main-form-created form-constructed form-created main-form-shown first-paint"
steps=$(awk '$1 == "spindo-startup" {print $2}' "$e2e_work/spindo.log" | paste -sd' ')
[ "$steps" = "$(echo $expected)" ] || fail "the steps were: $steps"
awk '$1 == "spindo-startup" {if ($3 < last) exit 1; last = $3}' "$e2e_work/spindo.log" ||
    fail "the times of the steps do not increase"
# mapped_objects: the file names of the shared objects the program has mapped.
mapped_objects() { awk '$6 ~ /\.so/ {n = split($6, part, "/"); print part[n]}' "/proc/$spindo_pid/maps" | sort -u; }
# What only a cue sheet with its own files needs: the sheet reader, libcue,
# libsndfile and the codecs behind it.
sheet_only='^(spindo-cuesheet\.so|libcue|libsndfile|libFLAC|libvorbis|libopus|libogg|libmpg123|libmp3lame)'
sheet_reader_loaded() { mapped_objects | grep -Eq "$sheet_only"; }

echo "a start with a CD drive maps nothing that only cue sheets need"
start_spindo
! sheet_reader_loaded || fail "mapped at start: $(mapped_objects | grep -E "$sheet_only" | paste -sd' ')"
echo "the window's icon follows the first frame"
wait_for 10 sh -c "xprop -id $spindo_window _NET_WM_ICON | grep -q 'Icon (48 x 48)'" ||
    fail "the window does not carry the application's icon"
close_with_escape

echo "a drive that is a cue sheet loads the sheet reader when it is opened"
head -c $((2352 * 75)) /dev/zero >"$e2e_work/disc.bin"
printf 'FILE "disc.bin" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n' >"$e2e_work/disc.cue"
export SPINDO_DRIVES="d=$e2e_work/disc.cue"
start_spindo
# Stop on a stopped disc image: the drive is opened, nothing else happens.
press 4
wait_for 10 sheet_reader_loaded || fail "opening the sheet loaded no reader: $(mapped_objects | paste -sd' ')"
mapped_objects | grep -q '^libcue' || fail "the sheet reader did not bring libcue"
close_with_escape
echo "PASS"
