# Sourced by the scenarios that run inside the guest: their desktop (an X
# session, a session bus and the media controls' client), the drive's
# control through the host (the guest has no network, see relay_requests in
# machine.sh) and the drive's command log, both in the folder the host shares
# with the guest. Returns once the kernel has made /dev/sr0.
realdrive_dir=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
source "$realdrive_dir/../e2e/x11session.sh"
source "$realdrive_dir/../e2e/mediacontrols.sh"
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
    local status answer
    status=$(head -n 1 "$request.answer")
    answer=$(tail -n +2 "$request.answer")
    rm "$request.answer"
    [ "$status" = 0 ] || fail "the drive refused '$*': $answer"
    echo "$answer"
}

# The shared folder's path on the host, for the paths that the drive's
# control takes.
host_share=$(cat "$guest_share/spindo-host-folder")

# sr0_ready: the kernel has made the drive's device.
sr0_ready() { [ -b /dev/sr0 ]; }

drive_log=$guest_share/drive.log

# mark NAME: a mark in the drive's log, before what the test does next.
mark() { drive mark "$1" >/dev/null; }

# played_for MARK SECONDS: the drive's log holds a command SECONDS or more
# after the mark, by the drive's own clock, which the guest's load does not
# slow.
played_for() {
    local from last
    from=$(grep -F "\"mark\": \"$1\"" "$drive_log" | sed -E 's/.*"t": ([0-9.]+).*/\1/')
    last=$(tail -n 1 "$drive_log" | sed -E 's/.*"t(_in)?": ([0-9.]+).*/\2/')
    awk -v from="$from" -v last="$last" -v seconds="$2" 'BEGIN { exit !(from != "" && last - from >= seconds) }'
}

# expect_quiet: while the disc plays on for eight seconds, the drive is asked
# only what playing needs (no table of contents, no capabilities, at most 12
# commands a second besides the player's reads: the looks' sub-channel reads
# and what the kernel asks at each open). Before the drive's facts were kept
# per disc, a look asked 21 (line-out) and 35 (digital) a second.
expect_quiet() {
    mark quiet-from
    wait_for 60 played_for quiet-from 8 || fail "the drive's log shows no 8 seconds of play"
    mark quiet-to
    local figures
    figures=$(/usr/bin/python3 "$realdrive_dir/drive/quiet.py" "$drive_log" quiet-from quiet-to 12) ||
        fail "$figures"
    echo "$figures"
}

# commands FROM_MARK [TO_MARK]: what the drive was told between two marks.
commands() { /usr/bin/python3 "$realdrive_dir/drivelog.py" "$drive_log" "$@"; }

# expect_command WHAT PATTERN FROM_MARK [TO_MARK]: the drive was told a
# command whose line (see drivelog.py) matches the extended regular
# expression PATTERN.
expect_command() {
    local what=$1 pattern=$2
    shift 2
    local told
    told=$(commands "$@")
    grep -qE "$pattern" <<<"$told" ||
        fail "$what: the drive was told nothing like '$pattern' after mark $1; it was told:" \
            "$(sort <<<"$told" | uniq -c)"
}

# disc_facts DISC: the disc's description (drive/README.md) as shell
# assignments, for eval: DISC_title, DISC_performer, DISC_leadout,
# DISC_first_sample, and the arrays DISC_start (each track's INDEX 01),
# DISC_titles and DISC_performers by track number. One python3 for all: a
# start of it costs the emulated machine a good part of a second.
disc_facts() {
    /usr/bin/python3 - "$guest_share/discs/$1.json" "$1" <<'PYTHON'
import json, shlex, sys
disc, name = json.load(open(sys.argv[1])), sys.argv[2]
for key in ("title", "performer", "leadout", "first_sample"):
    print(f"{name}_{key}={shlex.quote(str(disc[key]))}")
for key, array in (("index1", "start"), ("title", "titles"), ("performer", "performers")):
    print(f"{name}_{array}=()")
    for track in disc["tracks"]:
        print(f"{name}_{array}[{track['number']}]={shlex.quote(str(track[key]))}")
PYTHON
}

# track_at LBA: the track of the disc (eval "$(disc_facts disc)") that a sector belongs to.
track_at() {
    local track=${#disc_start[@]}
    while [ "$track" -gt 1 ] && [ "$1" -lt "${disc_start[track]}" ]; do track=$((track - 1)); done
    echo "$track"
}

# msf FRAMES: the disc time of a logical block address as the drive logs it.
msf() { printf '%02d:%02d:%02d' $((($1 + 150) / 4500)) $((($1 + 150) / 75 % 60)) $((($1 + 150) % 75)); }

# heard: what the recording holds (see heard.py).
heard() { /usr/bin/python3 "$realdrive_dir/heard.py" "$SDL_DISKAUDIOFILE"; }

# heard_piece INDEX: a piece of the recording without its silences, counted
# from 1; negative counts from the end.
heard_piece() {
    local pieces
    pieces=$(heard | grep -v '^silence') || return 1
    if [ "$1" -lt 0 ]; then tail -n $((-$1)) <<<"$pieces" | head -n 1; else sed -n "$1p" <<<"$pieces"; fi
}

# lock_door 1|0: another program locks the drive's door (CDROM_LOCKDOOR, which
# the kernel keeps after that program has ended) or unlocks it.
lock_door() {
    /usr/bin/python3 -c 'import fcntl, os, sys
fcntl.ioctl(os.open("/dev/sr0", os.O_RDONLY | os.O_NONBLOCK), 0x5329, int(sys.argv[1]))' "$1"
}

# drive_state KEY: a value of the drive's own status (drive/README.md).
drive_state() { drive status | tr ' ' '\n' | sed -n "s/^$1=//p"; }
drive_is() { [ "$(drive_state "$1")" = "$2" ]; }

# refused_since MARK: the drive refused a START STOP UNIT after the mark.
refused_since() { grep -q "^START STOP UNIT .* 5/53/02$" <<<"$(commands "$1")"; }

# refused_eject_keeps_the_lock: with the door locked by another program,
# Eject is refused by the drive, and the lock stays.
refused_eject_keeps_the_lock() {
    lock_door 1
    mark locked-door
    press 5
    wait_for 10 refused_since locked-door ||
        fail "Eject on a locked door: the drive was not asked, or did not refuse: $(commands locked-door)"
    ! grep -q "^PREVENT ALLOW MEDIUM REMOVAL prevent=0" <<<"$(commands locked-door)" ||
        fail "Eject unlocked the door that another program locked: $(commands locked-door)"
    drive_is tray closed && drive_is prevent 1 || fail "Eject on a locked door: $(drive status)"
    lock_door 0
    mark unlocked-door
}

wait_for 30 sr0_ready || fail "the kernel made no /dev/sr0"
