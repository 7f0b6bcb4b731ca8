#!/usr/bin/env bash
# Start and exit under faults: the user is never locked out of the panel, and a
# bad value costs only itself. Each fault is reported in one box, dismissed as
# a user would, and the program goes on to the panel or to its end.
set -euo pipefail
spindo=$1

# Full and read-only file systems are small tmpfs mounts, made in a mount
# namespace of the test's own, so nothing outlives the test.
source "$(dirname "$0")/x11session.sh"

# expect_report WHAT: one report appears and is dismissed with Enter. Qt can
# replace the box's window while it maps it, so Enter goes to each box the
# window manager shows until no box is left.
expect_report() {
    wait_for 15 report_boxes || fail "no error report for $1"
    local deadline=$((SECONDS + 30)) box
    while box=$(report_boxes | head -n 1) && [ -n "$box" ]; do
        [ $SECONDS -lt $deadline ] || fail "the report for $1 did not close"
        wait_for 5 managed "$box" || continue
        xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
        xdotool key --window "$box" Return 2>/dev/null || true
        wait_for 5 box_gone "$box" || true
    done
    release_keys
}

# box_gone WINDOW: the box is closed (hidden or destroyed).
box_gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# A key whose press closed or covered its window is released by xdotool as a
# synthetic event, not on the X server, and would repeat into the next program:
# release such keys by hand.
release_keys() {
    xdotool keyup Escape Return 2>/dev/null || true
}

# escape_into_report WHAT: Esc on the panel, which ends it through a report.
escape_into_report() {
    press Escape 2>/dev/null || true
    expect_report "$1"
    wait_exit
}

expect_no_report() {
    ! report_boxes >/dev/null || fail "an error report appeared for $1"
}

# small_tmpfs DIR [ro|full]: DIR's content moved onto a tmpfs of its own, then
# made read-only or filled to the last byte.
small_tmpfs() {
    local dir=$1 kept=$e2e_work/kept-$RANDOM
    mkdir -p "$dir"
    cp -a "$dir" "$kept"
    mount -t tmpfs -o size=256k,mode=0700 tmpfs "$dir"
    mounts+=("$dir")
    cp -a "$kept/." "$dir/"
    case $2 in
        ro) mount -o remount,ro "$dir" ;;
        full) dd if=/dev/zero of="$dir/filler" bs=4k 2>/dev/null || true ;;
    esac
}

# The mounts go before the work folder is removed.
mounts=()
trap 'for m in "${mounts[@]}"; do umount "$m" 2>/dev/null || true; done; e2e_cleanup' EXIT

settings_dir=$(dirname "$reg_file")
autostart_dir=$XDG_CONFIG_HOME/autostart

echo "play at start-up without a drive: reported, then the panel"
export SPINDO_DRIVES=
write_settings PlayAfterLaunch=1 PlayFromDefaultCDAudio=1
launch_spindo
expect_report "the play at start-up"
find_panel
close_with_escape
[ "$(stored_dword PlayAfterLaunch)" = 00000001 ] || fail "PlayAfterLaunch was not kept"

echo "one wrong-typed value: reported, the others kept"
write_settings RememberWindowPosition=1 MainPanelAlwaysOnTop=1 RestoreLastDrive=1 StopBeforeExit=0
printf '"PlayFromDefaultCDAudio"="yes"\n"LastDrive"="e:\\\\"\n' >>"$reg_file"
launch_spindo
expect_report "the wrong-typed value"
find_panel
wait_for 5 sh -c "xprop -id $spindo_window _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE" ||
    fail "the stored always-on-top was not applied"
close_with_escape
[ "$(stored_dword PlayFromDefaultCDAudio)" = 00000000 ] || fail "the bad value was not rewritten as a number"
for name in RememberWindowPosition MainPanelAlwaysOnTop RestoreLastDrive; do
    [ "$(stored_dword "$name")" = 00000001 ] || fail "$name was lost: $(cat "$reg_file")"
done
grep -qF '"LastDrive"="e:\\"' "$reg_file" || fail "LastDrive was lost: $(cat "$reg_file")"

echo "Esc on a full settings file system: reported, and the program ends"
write_settings RememberWindowPosition=1 MainPanelAlwaysOnTop=0
small_tmpfs "$settings_dir" full
cp "$reg_file" "$e2e_work/before.reg"
start_spindo
xdotool windowmove --sync "$spindo_window" 300 200
escape_into_report "the full disk"
cmp -s "$reg_file" "$e2e_work/before.reg" || fail "the settings file changed on a full disk"
umount "$settings_dir"

echo "Esc on a read-only settings folder without a lock file: reported, and the program ends"
rm -f "$reg_file.lock"
write_settings RememberWindowPosition=1
small_tmpfs "$settings_dir" ro
start_spindo
xdotool windowmove --sync "$spindo_window" 300 200
escape_into_report "the read-only folder"
umount "$settings_dir"

echo "a log-on entry that cannot be rewritten: reported once, then the panel, which ends on Esc"
write_settings RememberWindowPosition=0
mkdir -p "$autostart_dir"
printf '[Desktop Entry]\nType=Application\nName=Spindo\nExec=/old/place/spindo\n' \
    >"$autostart_dir/Spindo2.desktop"
small_tmpfs "$autostart_dir" ro
launch_spindo
expect_report "the log-on entry"
find_panel
expect_no_report "the log-on entry, a second time"
close_with_escape
grep -qx 'Exec=/old/place/spindo' "$autostart_dir/Spindo2.desktop" || fail "the entry changed"
umount "$autostart_dir"

echo "all start and exit cases passed"
