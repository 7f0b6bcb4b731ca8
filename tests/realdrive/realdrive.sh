#!/usr/bin/env bash
# realdrive.sh SCENARIO SPINDO [DRIVE_OPTION...]: a real CD drive under test.
# The emulated drive (drive/) serves its disc over iSCSI on 127.0.0.1; a QEMU
# guest (guest/) sees it as /dev/sr0 through the kernel's own SCSI CD-ROM
# driver, and runs SCENARIO, a script of the guest's side, with the panel
# SPINDO on an X server of the guest's own. DRIVE_OPTIONs go to the drive's
# start (faults the kernel's first probe must see).
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/../e2e/desktop.sh"
scenario=$(realpath "$1") spindo=$2
shift 2
source "$here/guest/machine.sh"
need /usr/bin/python3 python3

discs=$guest_share/discs
/usr/bin/python3 "$here/drive/makedisc.py" "$discs" >"$e2e_work/makedisc.log" 2>&1 ||
    fail "the test's discs could not be made: $(cat "$e2e_work/makedisc.log")"
control=$e2e_work/control
/usr/bin/python3 "$here/drive/cddrive.py" --disc "$discs/disc.cue" --port-file "$e2e_work/port" \
    --control "$control" --log "$guest_share/drive.log" "$@" >"$e2e_work/drive.log" 2>&1 &
e2e_pids+=($!)
make_guest
wait_for 15 test -s "$e2e_work/port" || fail "the emulated drive did not start"

# drive_control WORDS...: the drive's control command, for relay_requests.
drive_control() { /usr/bin/python3 "$here/drive/control.py" "$control" "$@"; }

start_guest "iscsi://127.0.0.1:$(cat "$e2e_work/port")/iqn.2027-01.org.spindo:cddrive/0" \
    bash "$scenario" "$spindo"
wait_guest 300
cat "$guest_share/guest.log"
