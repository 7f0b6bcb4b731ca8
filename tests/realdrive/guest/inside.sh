# Sourced by the scenarios that run inside the guest, after x11session.sh:
# the drive's control through the host (the guest has no network, see
# relay_requests in machine.sh) and the drive's command log, both in the
# folder the host shares with the guest.
guest_share=/run/spindo-test
need /usr/bin/python3 python3
drive_requests=0

# drive WORDS...: the host carries out the drive's control command WORDS and
# the command's output is printed; fails when the drive refuses it.
drive() {
    drive_requests=$((drive_requests + 1))
    local request=$guest_share/requests/$drive_requests
    echo "$*" >"$request.new"
    mv "$request.new" "$request.request"
    wait_for 30 test -f "$request.answer" || fail "the host did not carry out '$*'"
    local status
    status=$(head -n 1 "$request.answer")
    tail -n +2 "$request.answer"
    rm "$request.answer"
    [ "$status" = 0 ] || fail "the drive refused '$*' (status $status)"
}

# sr0_ready: the kernel has made the drive's device.
sr0_ready() { [ -b /dev/sr0 ]; }

realdrive_dir=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
drive_log=$guest_share/drive.log

# mark NAME: a mark in the drive's log, before what the test does next.
mark() { drive mark "$1" >/dev/null; }

# commands FROM_MARK [TO_MARK]: what the drive was told between two marks.
commands() { /usr/bin/python3 "$realdrive_dir/drivelog.py" "$drive_log" "$@"; }

# expect_command WHAT PATTERN FROM_MARK [TO_MARK]: the drive was told a
# command whose line (see drivelog.py) matches the extended regular
# expression PATTERN.
expect_command() {
    local what=$1 pattern=$2
    shift 2
    commands "$@" | grep -qE "$pattern" ||
        fail "$what: the drive was told nothing like '$pattern' after mark $1; it was told:" \
            "$(commands "$@" | sort | uniq -c)"
}

# disc_field DISC EXPRESSION: a value of the disc's description (drive/README.md),
# EXPRESSION in python3 on `disc`, e.g. 'disc["tracks"][1]["index1"]'.
disc_field() {
    /usr/bin/python3 -c 'import json, sys; disc = json.load(open(sys.argv[1])); print(eval(sys.argv[2]))' \
        "$guest_share/discs/$1.json" "$2"
}

# msf FRAMES: the disc time of a logical block address as the drive logs it.
msf() { printf '%02d:%02d:%02d' $((($1 + 150) / 4500)) $((($1 + 150) / 75 % 60)) $((($1 + 150) % 75)); }

# heard: what the recording holds (see heard.py).
heard() { /usr/bin/python3 "$realdrive_dir/heard.py" "$SDL_DISKAUDIOFILE"; }

# heard_piece INDEX: a piece of the recording without its silences, counted
# from 1; negative counts from the end.
heard_piece() { heard | grep -v '^silence' | { if [ "$1" -lt 0 ]; then tail -n $((-$1)); else tail -n +"$1"; fi; } | head -n 1; }
