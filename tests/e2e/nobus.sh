#!/usr/bin/env bash
# Started where no session bus is (a plain startx, ssh -X), the panel connects
# to no bus and starts none: the bus library would otherwise start one through
# the X display, with dbus-launch --autolaunch, which outlives the panel and
# writes ~/.dbus. A dbus-launch of the test's own, first on the PATH where the
# bus library looks for it, records every call.
set -euo pipefail
spindo=$1
source "$(dirname "$0")/x11session.sh"
export SPINDO_DRIVES="d=sim:$e2e_work/disc.state"
unset DBUS_SESSION_BUS_ADDRESS
[ ! -e "$XDG_RUNTIME_DIR/bus" ] || fail "the runtime folder has a bus socket"

launches=$e2e_work/dbus-launch.calls
mkdir "$e2e_work/programs"
cat >"$e2e_work/programs/dbus-launch" <<LAUNCHER
#!/bin/sh
echo "dbus-launch \$*" >>"$launches"
exit 1
LAUNCHER
chmod +x "$e2e_work/programs/dbus-launch"
export PATH=$e2e_work/programs:$PATH

# bus_daemons: the bus daemons running in the test's own process namespace.
bus_daemons() { grep -lx dbus-daemon /proc/[0-9]*/comm 2>/dev/null || true; }

echo "a start, a key and Esc without a session bus"
start_spindo
press 1
wait_for 10 grep -qx mode=playing "$e2e_work/disc.state" || fail "key 1 did not play"
close_with_escape
[ ! -e "$launches" ] || fail "the panel asked for a bus to be started: $(cat "$launches")"
[ ! -e "$HOME/.dbus" ] || fail "~/.dbus was written"
[ -z "$(bus_daemons)" ] || fail "a bus daemon runs: $(bus_daemons)"
grep -qv '^spindo-startup ' "$e2e_work/spindo.log" && fail "the panel said: $(cat "$e2e_work/spindo.log")"
echo "PASS"
