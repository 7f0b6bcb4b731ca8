#!/usr/bin/env bash
# Builds the fuzz targets of the parsers of outside input (tests/fuzz/
# CMakeLists.txt: clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs TARGET, or every target, for SECONDS
# each, as many side by side as there are cores, each from its seed corpus
# (tests/fuzz/corpus/TARGET) and whatever earlier runs found.
# Usage: tests/fuzz/run.sh [TARGET|all] [SECONDS]   (20 seconds by default)
# Build folder: $FUZZ_BUILD_DIR or build-fuzz/. A run stops at the first
# crash, leak, failed check, input slower than 10 s or use of more than 1 GB,
# and exits non-zero; the input that did it is saved in the build folder as
# TARGET-crash-..., TARGET-leak-... or TARGET-timeout-....
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${FUZZ_BUILD_DIR:-$root/build-fuzz}
target=${1:-all}
seconds=${2:-20}
jobs=$(nproc)

if [[ $target == all ]]; then
    targets=$(cd "$root/tests/fuzz/corpus" && ls)
else
    [[ -d $root/tests/fuzz/corpus/$target ]] || { echo "No fuzz target $target" >&2; exit 2; }
    targets=$target
fi
# The compiler is named at the folder's first configure only: named again
# where the cache holds it by another path (under another PATH), it would make
# CMake start the cache over without the options.
compiler=()
[[ -f $out/CMakeCache.txt ]] || compiler=(-DCMAKE_CXX_COMPILER=clang++)
cmake -S "$root" -B "$out" -DSPINDO_FUZZ=ON "${compiler[@]}" >/dev/null
# shellcheck disable=SC2086
cmake --build "$out" -j "$jobs" --target $targets

export UBSAN_OPTIONS=print_stacktrace=1
run() {
    local name=$1
    mkdir -p "$out/corpus/$name"
    "$out/tests/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 \
        -max_len=16384 -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$out/$name-" \
        "$out/corpus/$name" "$root/tests/fuzz/corpus/$name" >"$out/$name.log" 2>&1
}
failed=()
declare -A names=()
finish() {
    local pid status=0
    wait -n -p pid || status=$?
    if ((status != 0)); then
        failed+=("${names[$pid]}")
        tail -n 60 "$out/${names[$pid]}.log" >&2
    fi
    unset "names[$pid]"
}
for name in $targets; do
    ((${#names[@]} < jobs)) || finish
    run "$name" &
    names[$!]=$name
done
while ((${#names[@]} > 0)); do finish; done
# What each run did, from libFuzzer's final statistics.
for name in $targets; do
    awk -v name="$name" '/^stat::number_of_executed_units/ { runs = $2 }
        /^stat::peak_rss_mb/ { rss = $2 }
        END { printf "%s: %d inputs, at most %d MB\n", name, runs, rss }' "$out/$name.log"
done
if ((${#failed[@]} > 0)); then
    echo "Fuzzing found faults in: ${failed[*]} (logs in $out)" >&2
    exit 1
fi
