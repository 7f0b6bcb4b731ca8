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
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# -noreset: a client that connects while the server resets (after its last
# client left) is refused.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 15 display_number <&"$display_fd" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$display_number
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1
build/app/spindo &
pids+=($!)
sleep 3
import -window root "$screenshot"
echo "No display: Spindo ran under Xvfb; its screenshot is $screenshot"
