#!/usr/bin/env bash
# Installs the dependencies and builds Spindo twice. The unit and integration
# tests run in a build with AddressSanitizer and UndefinedBehaviorSanitizer,
# unoptimised so that it builds quickly, and again in an optimised build
# without them, where the desktop tests (the real program on an X server, the
# installed package) also run: there they test what users run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

jobs=$(nproc)
build() {
    local dir=$1; shift
    cmake -S . -B "$dir" "$@"
    cmake --build "$dir" -j "$jobs"
}

# Every option either build relies on is set here, so that whatever configured
# the folder before (scripts/run.sh builds build/ without tests) changes nothing.
build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSPINDO_SANITIZE=ON \
    -DSPINDO_TESTS=ON -DSPINDO_UNIT_TESTS=ON -DSPINDO_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/sanitizer/lsan.supp \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure --no-tests=error -j "$jobs" -LE "desktop|gnome"

# The optimised build that users build (a plain cmake -S . -B build) runs the
# unit tests too: a test whose verdict changed with the build type would pass
# the sanitizer build and fail theirs.
build build -DCMAKE_BUILD_TYPE=Release -DSPINDO_SANITIZE=OFF \
    -DSPINDO_TESTS=ON -DSPINDO_UNIT_TESTS=ON -DSPINDO_BENCH=OFF
ctest --test-dir build --output-on-failure --no-tests=error -j "$jobs" -LE "desktop|gnome"
# Each desktop test runs once: a failure is a failure. They run side by side,
# each spending most of its time waiting for its desktop to answer: at least
# seventeen at once whatever the cores, so that what a test shares with the
# others shows on every machine, not only on one with sixteen cores.
ctest --test-dir build --output-on-failure --no-tests=error --timeout 180 -L desktop \
    -j "$((jobs + 1 > 17 ? jobs + 1 : 17))"

# Every parser of outside input under libFuzzer (clang), 20 seconds each,
# side by side as the cores allow.
FUZZ_BUILD_DIR=$PWD/build-fuzz tests/fuzz/run.sh all 20

# Every C++ file as the repository's .clang-format lays it out.
scripts/check-format.sh
