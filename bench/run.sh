#!/usr/bin/env bash
# Builds the program and its benchmarks and prints each figure beside its
# baseline, measured side by side in the same run.
# Usage: bench/run.sh [RUNS]   (default 41 start-ups of each program)
set -euo pipefail
cd "$(dirname "$0")/.."
# One start on a shared machine varies by a fifth either way: with 21 starts
# of each, the ratio of the medians moved from 1.08 to 1.14 between runs
# minutes apart; 41 keep it within a few hundredths.
runs=${1:-41}
scripts/install-deps.sh test
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPINDO_TESTS=OFF -DSPINDO_BENCH=ON >/dev/null
cmake --build build-bench -j "$(nproc)" >/dev/null
bin=$PWD/build-bench

work=$(mktemp -d)
bus_pid=
trap 'kill $(jobs -p) $bus_pid 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export SPINDO_DRIVES="d=sim:$work/disc.state"
# Without -noreset the server would reset after each program leaves, and a
# start that met the reset would fail to connect.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
read -r -t 15 display_number <&"$display_fd"
export DISPLAY=:$display_number
# A session bus, as every desktop has: without one, each start of either program
# would have the toolkit launch a bus of its own and wait for it.
read -r DBUS_SESSION_BUS_ADDRESS bus_pid < <(
    dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -sd' ')
export DBUS_SESSION_BUS_ADDRESS

quartiles() { sort -n | awk '{v[NR]=$1} END {printf "%s to %s", v[int((NR+3)/4)], v[int((3*NR+3)/4)]}'; }
median() { sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }

# Alternate the programs so that all see the same machine load. Spindo
# also writes the timeline of its start.
for ((i = 0; i < runs; i++)); do
    SPINDO_STARTUP_TRACE=1 "$bin/bench/first_frame" 0 "$bin/app/spindo" \
        >>"$work/spindo.txt" 2>"$work/timeline.$i"
    "$bin/bench/first_frame" 0 "$bin/bench/bare_window" >>"$work/bare.txt"
    "$bin/bench/first_frame" 0 "$bin/bench/bare_window" " Light Spindo" >>"$work/label.txt"
done
# Idle on the session bus, where the panel serves the desktop's media controls.
"$bin/bench/first_frame" 10 "$bin/app/spindo" >"$work/idle.txt"

report() {  # NAME COLUMN UNIT TARGET
    local ours base
    ours=$(cut -d' ' -f"$2" "$work/spindo.txt" | median)
    base=$(cut -d' ' -f"$2" "$work/bare.txt" | median)
    awk -v n="$1" -v o="$ours" -v b="$base" -v u="$3" -v t="$4" \
        'BEGIN {printf "%-28s spindo %8.1f %s   bare Qt %8.1f %s   ratio %.3f (target <= %s)\n", n, o, u, b, u, o / b, t}'
    # The middle half of the runs, to show how noisy the machine was.
    echo "    quartiles: spindo $(cut -d' ' -f"$2" "$work/spindo.txt" | quartiles)," \
        "bare Qt $(cut -d' ' -f"$2" "$work/bare.txt" | quartiles)"
}
echo "median of $runs start-ups each, Xvfb without a window manager, a session bus:"
report "start to first frame" 1 ms 1.10
report "resident memory after start" 2 KiB 1.10
# Each library mapped costs the start its loading and the memory it touches.
echo "shared objects mapped after start: spindo $(cut -d' ' -f5 "$work/spindo.txt" | median)" \
    "  bare Qt $(cut -d' ' -f5 "$work/bare.txt" | median)   (target <= bare Qt + 2)"
# Drawing any text at all loads the font configuration, FreeType and HarfBuzz,
# which the bare window never does: the same window with one label, for reference.
echo "bare Qt with a text label:  start $(cut -d' ' -f1 "$work/label.txt" | median) ms," \
    "memory $(cut -d' ' -f2 "$work/label.txt" | median) KiB"

steps() {  # RUN: each step of that start as "NAME MS", the time up to the step named
    local start fork
    read -r start _ _ fork _ < <(sed -n "$(($1 + 1))p" "$work/spindo.txt")
    awk -v fork="$fork" -v start="$start" '
        BEGIN { last = fork }
        $1 == "spindo-startup" { print $2, $3 - last; last = $3 }
        END { print "frame-on-screen", fork + start - last }' "$work/timeline.$1"
}
for ((i = 0; i < runs; i++)); do steps "$i"; done >"$work/steps.txt"
echo "largest start-up steps of spindo (median ms up to each step, from the fork):"
for step in $(cut -d' ' -f1 "$work/steps.txt" | awk '!seen[$0]++'); do
    echo "$(awk -v s="$step" '$1 == s {print $2}' "$work/steps.txt" | median) $step"
done | sort -nr | head -5 | awk '{printf "  %-26s %8.1f ms\n", $2, $1}'
echo "idle panel over 10 s: $(cut -d' ' -f3 "$work/idle.txt") CPU ticks (target 0)"
# The repetitions of the two run interleaved in random order: one after the
# other, a change in the machine's load between them moved the ratio from 1.01
# to 1.19 between runs a minute apart.
QT_QPA_PLATFORM=offscreen "$bin/bench/cdcommand_bench" --benchmark_repetitions=9 \
    --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, '/_median"/ {t[$1 ~ /CDCommand/ ? "c" : "d"] = $3}
        END {printf "one CDCommand (stop)         %8.1f us   drive operations %8.1f us   ratio %.3f (target <= 1.05)\n", t["c"] / 1000, t["d"] / 1000, t["c"] / t["d"]}'
echo "digital playback of a disc image (SDL's recording output in place of the speakers):"
QT_QPA_PLATFORM=offscreen "$bin/bench/digital_playback_bench" 10
