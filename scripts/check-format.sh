#!/usr/bin/env bash
# Lists the C++ files that differ from the repository's .clang-format and fails
# when there are any. Fix them with: clang-format -i FILE...
# The files are found in the source folders, not through git: CI may run on a
# copy of the tree without its history.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || {
    echo "clang-format is not installed: it comes with the Debian package clang-format" \
        "(scripts/install-deps.sh test installs it)" >&2
    exit 1
}
# Each file that differs is named once per difference, as FILE:LINE:COLUMN.
report=$(find app bench cdplayer components core forms platform tests \
    -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -n 32 -P "$(nproc)" clang-format --dry-run --Werror 2>&1) && exit 0
differ=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*\[-Wclang-format-violations\]$/\1/p' <<<"$report" |
    sort -u)
if [ -z "$differ" ]; then
    echo "clang-format failed:" >&2
    echo "$report" >&2
    exit 1
fi
echo "These C++ files differ from .clang-format (clang-format -i FILE... formats them):" >&2
sed 's/^/  /' <<<"$differ" >&2
exit 1
