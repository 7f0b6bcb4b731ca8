#!/bin/sh
# Builds the hive text fuzz target with clang's libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs it for SECONDS (30 by default), from
# the registry fixtures and whatever earlier runs found.
# Usage: tests/fuzz/run.sh [SECONDS]   (build folder: $FUZZ_BUILD_DIR or build-fuzz/)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-30}
mkdir -p "$out/corpus"
registry=$root/platform/registry
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$root" -o "$out/hive_text_fuzz" "$root/tests/fuzz/HiveTextFuzz.cpp" \
    "$registry/Hive.cpp" "$registry/HiveTextReader.cpp" "$registry/HiveTextWriter.cpp" \
    "$root/platform/text/TextEncoding.cpp" "$root/platform/text/AsciiText.cpp"
cp "$root/tests/fixtures/windows-export.reg" "$out/corpus/"
# The run stops at the first crash, leak or failed round trip and exits non-zero;
# the input that did it is saved in $out.
"$out/hive_text_fuzz" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$out/" "$out/corpus" "$root/tests/fixtures/registry"
