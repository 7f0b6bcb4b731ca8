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
