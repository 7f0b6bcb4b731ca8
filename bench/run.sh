#!/usr/bin/env bash
# Builds the program and its benchmarks and prints each figure beside its
# baseline, measured side by side in the same run.
# Usage: bench/run.sh [RUNS]   (default 15 start-ups of each program)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
scripts/install-deps.sh test
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPINDO_TESTS=OFF -DSPINDO_BENCH=ON >/dev/null
cmake --build build-bench -j "$(nproc)" >/dev/null
bin=$PWD/build-bench

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export SPINDO_DRIVES="d=sim:$work/disc.state"
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
read -r -t 15 display_number <&"$display_fd"
export DISPLAY=:$display_number

median() { sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }

# Alternate the two programs so that both see the same machine load.
for ((i = 0; i < runs; i++)); do
    "$bin/bench/first_frame" 0 "$bin/app/spindo" >>"$work/spindo.txt"
    "$bin/bench/first_frame" 0 "$bin/bench/bare_window" >>"$work/bare.txt"
done
# Idle with a session bus, on which the panel serves the desktop's media controls.
dbus-run-session -- "$bin/bench/first_frame" 10 "$bin/app/spindo" >"$work/idle.txt"

report() {  # NAME COLUMN UNIT TARGET
    local ours base
    ours=$(cut -d' ' -f"$2" "$work/spindo.txt" | median)
    base=$(cut -d' ' -f"$2" "$work/bare.txt" | median)
    awk -v n="$1" -v o="$ours" -v b="$base" -v u="$3" -v t="$4" \
        'BEGIN {printf "%-28s spindo %8.1f %s   bare Qt %8.1f %s   ratio %.3f (target <= %s)\n", n, o, u, b, u, o / b, t}'
}
echo "median of $runs start-ups each, Xvfb without a window manager:"
report "start to first frame" 1 ms 1.15
report "resident memory after start" 2 KiB 1.2
echo "idle panel over 10 s: $(cut -d' ' -f3 "$work/idle.txt") CPU ticks (target 0)"
QT_QPA_PLATFORM=offscreen "$bin/bench/cdcommand_bench" --benchmark_repetitions=9 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, '/_median"/ {t[$1 ~ /CDCommand/ ? "c" : "d"] = $3}
        END {printf "one CDCommand (stop)         %8.1f us   drive operations %8.1f us   ratio %.3f (target <= 1.05)\n", t["c"] / 1000, t["d"] / 1000, t["c"] / t["d"]}'
echo "digital playback of a disc image (SDL's recording output in place of the speakers):"
QT_QPA_PLATFORM=offscreen "$bin/bench/digital_playback_bench" 10
