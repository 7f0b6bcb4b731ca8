#!/usr/bin/env bash
# The panel as a user meets it: first start, keys driving a simulated drive,
# Esc storing the first-start settings, a remembered position, always on top.
set -euo pipefail
spindo=$1
output_dir=$2
mkdir -p "$output_dir"
source "$(dirname "$0")/x11session.sh"
need import imagemagick

disc=$e2e_work/disc.state
export SPINDO_DRIVES="d=sim:$disc"

drive_mode() { sed -n 's/^mode=//p' "$disc" 2>/dev/null; }
expect_mode() {
    wait_for 10 sh -c "grep -qx 'mode=$1' '$disc'" ||
        fail "after key $2 the drive should be $1, is '$(drive_mode)'"
}

echo "first start on an empty HOME"
start_spindo
import -window root "$output_dir/panel.png"
echo "screenshot: $output_dir/panel.png"

press 1; expect_mode playing 1
press 3; expect_mode paused 3
press 3; expect_mode playing 3
press 4; expect_mode stopped 4
close_with_escape

[ -f "$reg_file" ] || fail "nothing was stored at exit"
for name in PlayFromDefaultCDAudio SettingsAdvanced; do
    [ "$(stored_dword $name)" = 00000001 ] || fail "$name should be stored as 1"
done
for name in RememberWindowPosition MainPanelAlwaysOnTop DockMainPanelToDesktopBorders \
    RemoveApplicationFromTaskbar RestoreLastDrive PlayAfterLaunch StopBeforeExit; do
    [ "$(stored_dword $name)" = 00000000 ] || fail "$name should be stored as 0"
done

echo "a remembered position comes back"
write_settings RememberWindowPosition=1
start_spindo
xdotool windowmove --sync "$spindo_window" 310 220
wait_for 5 sh -c "xdotool getwindowgeometry --shell $spindo_window | grep -qx X=310"
close_with_escape
start_spindo
[ "$(window_position)" = 310,220 ] || fail "restarted at $(window_position), not 310,220"
close_with_escape

echo "always on top"
write_settings MainPanelAlwaysOnTop=1
start_spindo
wait_for 5 sh -c "xprop -id $spindo_window _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE" ||
    fail "the panel is not above other windows: $(xprop -id "$spindo_window" _NET_WM_STATE)"
close_with_escape

