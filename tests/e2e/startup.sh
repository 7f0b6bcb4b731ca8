#!/usr/bin/env bash
# The timeline of the start that the benchmark reads: printed only when asked
# for, every step once, in the order of the start, up to the first frame.
set -euo pipefail
spindo=$1
source "$(dirname "$0")/x11session.sh"
export SPINDO_DRIVES="d=sim:$e2e_work/disc.state"

echo "without SPINDO_STARTUP_TRACE: no timeline"
start_spindo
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
echo "PASS"
