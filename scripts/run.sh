#!/usr/bin/env bash
# Installs the dependencies, builds Spindo and starts it on the user's display.
# Without a display it starts Spindo under Xvfb, saves a screenshot, says where,
# and ends it.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    scripts/install-deps.sh run
else
    scripts/install-deps.sh headless
fi
# The same folder and build type as the test command's desktop build, with
# every option set, so that either command may run first.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSPINDO_SANITIZE=OFF -DSPINDO_TESTS=OFF \
    -DSPINDO_BENCH=OFF
cmake --build build -j "$(nproc)"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/app/spindo
fi

screenshot=${SPINDO_SCREENSHOT:-$PWD/build/spindo-panel.png}
work=$(mktemp -d /tmp/spindo-run-XXXXXX)
pids=()
# The last started ends first, and each is waited for before the next is
# stopped: the panel, then its window manager, then the X server, so that
# none of them sees the one beneath it vanish and says so.
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
# A shell with no log-on session (a container, su) has no runtime folder, of
# which the toolkit complains: the panel gets one of its own for this run.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR=$work/run
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
fi

source scripts/wait-for.sh

# -noreset: a client that connects while the server resets (after its last
# client left) is refused.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 15 display_number <&"$display_fd" || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
export DISPLAY=:$display_number
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for 15 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    { echo "openbox did not start: $(cat "$work/openbox.log")" >&2; exit 1; }
# The start trace names the panel's first frame on standard error, which is
# shown without the trace once the panel has ended.
SPINDO_STARTUP_TRACE=1 build/app/spindo 2>"$work/spindo.log" &
spindo_pid=$!
pids+=("$spindo_pid")
show_output() { grep -v '^spindo-startup ' "$work/spindo.log" >&2 || true; }
wait_for 30 grep -q '^spindo-startup first-paint ' "$work/spindo.log" ||
    { show_output; echo "Spindo showed no panel" >&2; exit 1; }
import -window root "$screenshot"
# Esc closes the panel, as a user would, and it saves what it saves on Close.
panel_shown() { xdotool search --all --pid "$spindo_pid" --onlyvisible --name 'Light Spindo'; }
wait_for 10 panel_shown || { show_output; echo "Spindo's panel is not on the screen" >&2; exit 1; }
xdotool windowactivate --sync "$(panel_shown | head -n 1)" key Escape
status=0
wait "$spindo_pid" || status=$?
show_output
[ "$status" -eq 0 ] || { echo "Spindo ended with status $status" >&2; exit 1; }
echo "No display: Spindo ran under Xvfb; its screenshot is $screenshot"
