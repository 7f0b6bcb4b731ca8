#!/usr/bin/env bash
# The built program answers --help and --version as GNU programs do: on
# standard output, with 0, before it makes a window (there is no display here)
# or reads a setting (its folders stay empty); an answer it cannot write is an
# error.
# Usage: commandline.sh SPINDO VERSION
set -euo pipefail
spindo=$1
version=$2
work=$(mktemp -d /tmp/spindo-commandline-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM SPINDO_STARTUP_TRACE
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache \
    XDG_RUNTIME_DIR=$work/run DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus

# answer OPTION...: runs the program with the arguments, stdout to out, stderr to err.
answer() {
    local status=0
    "$spindo" "$@" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" = 0 ] || fail "spindo $* exited with $status: $(cat "$work/err")"
    [ ! -s "$work/err" ] || fail "spindo $* wrote to standard error: $(cat "$work/err")"
}

answer --version
[ "$(head -n 1 "$work/out")" = "spindo $version" ] ||
    fail "the first line of --version is '$(head -n 1 "$work/out")', not 'spindo $version'"

answer --help
grep -qx 'Usage: spindo \[OPTION\]' "$work/out" || fail "--help shows no usage: $(cat "$work/out")"
grep -q -- '--version' "$work/out" || fail "--help does not list --version: $(cat "$work/out")"

# Other arguments before either option change nothing.
answer /music/album.cue --version
[ "$(head -n 1 "$work/out")" = "spindo $version" ] || fail "an operand before --version changed its answer"

left=$(find "$work/home" "$work/run" -mindepth 1 | head -n 5)
[ -z "$left" ] || fail "answering the options touched the user's files: $left"

status=0
"$spindo" --version >/dev/full 2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "an answer written to a full disk exited with $status"
grep -q 'write error' "$work/err" || fail "a lost answer is not reported: $(cat "$work/err")"
echo "commandline: all checks passed"
