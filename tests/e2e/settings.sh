#!/usr/bin/env bash
# The settings dialog as a user meets it: key 6 shows it, a click chooses the
# second of two drives, the choice and the fold are stored at exit and the
# drive comes back at the next start; the log-on start and taskbar boxes act
# at once.
set -euo pipefail
spindo=$1
output_dir=$2
mkdir -p "$output_dir"
source "$(dirname "$0")/x11session.sh"
need import imagemagick

disc_d=$e2e_work/d.state
disc_e=$e2e_work/e.state
export SPINDO_DRIVES="d=sim:$disc_d,e=sim:$disc_e"
autostart_file=$XDG_CONFIG_HOME/autostart/Spindo2.desktop

mode_of() { sed -n 's/^mode=//p' "$1" 2>/dev/null; }

# The dialog's frame: a 3-pixel border and a 19-pixel caption.
client_left=3
client_top=22

# click_in_dialog X Y: a left click at a point of the dialog's client area.
# The program takes the clicks in order; a click that changes the dialog's
# size is followed by a wait for the new size, which the window manager sets.
# The X server moves the pointer before it clicks (no --sync: the pointer may
# be there already, and would never move).
click_in_dialog() {
    xdotool mousemove --window "$dialog" $((client_left + $1)) $((client_top + $2)) click 1
}

# dialog_height_is ABOVE|BELOW PIXELS: the dialog's height on the screen.
dialog_height_is() {
    local height
    height=$(xdotool getwindowgeometry --shell "$dialog" | sed -n 's/^HEIGHT=//p')
    if [ "$1" = above ]; then [ "$height" -gt "$2" ]; else [ "$height" -lt "$2" ]; fi
}
# The advanced part ends below the log-on box.
unfolded_height=$((client_top + 280))

stored_string() {
    sed -n "s/^\"$1\"=\"\(.*\)\"\r\?$/\1/p" "$reg_file" | head -n 1
}

skips_taskbar() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR; }

echo "key 6 shows the dialog; a click chooses the second drive"
start_spindo
open_dialog
import -window root "$output_dir/settings.png"
echo "screenshot: $output_dir/settings.png"
click_in_dialog 14 16   # "Play from the default CD-Audio device" off: the list opens
click_in_dialog 40 74   # the list's second row
wait_for 5 xdotool search --onlyvisible --name '^ Light Spindo \(E:\)$' ||
    fail "the panel's caption does not name drive E"
press 1
wait_for 10 sh -c "grep -qx mode=playing '$disc_e'" ||
    fail "Play did not go to drive e (e: '$(mode_of "$disc_e")')"
[ "$(mode_of "$disc_d")" != playing ] || fail "Play also went to drive d"
click_in_dialog 252 132  # Advanced: fold
wait_for 10 dialog_height_is below "$unfolded_height" || fail "Advanced did not fold the dialog"
close_with_escape
[ "$(stored_string LastDrive)" = 'e:\\' ] || fail "LastDrive stored as '$(stored_string LastDrive)'"
[ "$(stored_dword SettingsAdvanced)" = 00000000 ] || fail "the fold was not stored"

echo "restore last device brings drive e back"
sed -i 's/^"RestoreLastDrive"=dword:00000000/"RestoreLastDrive"=dword:00000001/' "$reg_file"
start_spindo
xdotool search --onlyvisible --name '^ Light Spindo \(E:\)$' >/dev/null ||
    fail "the restarted panel is not on drive E"

echo "log-on start and taskbar boxes act at once"
open_dialog
click_in_dialog 252 132  # Advanced: unfold
wait_for 10 dialog_height_is above "$unfolded_height" || fail "Advanced did not unfold the dialog"
click_in_dialog 14 272   # "Start automatically after user is logged in"
wait_for 5 test -f "$autostart_file" || fail "no autostart entry was made"
grep -q "^Exec=.*spindo" "$autostart_file" || fail "the entry starts $(grep ^Exec "$autostart_file")"
click_in_dialog 14 272
wait_for 5 test ! -f "$autostart_file" || fail "the autostart entry stayed"

click_in_dialog 14 248   # "Remove application from taskbar"
wait_for 5 skips_taskbar "$spindo_window" || fail "the panel is still in the taskbar"
# The window manager takes each window's state change in turn.
wait_for 5 skips_taskbar "$dialog" || fail "the dialog is still in the taskbar"
click_in_dialog 14 248
wait_for 5 sh -c "! xprop -id $spindo_window _NET_WM_STATE | grep -q SKIP_TASKBAR" ||
    fail "the panel did not come back to the taskbar"

xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
xdotool key --window "$dialog" Escape
xdotool keyup Escape
wait_for 5 sh -c "! xdotool search --onlyvisible --name '^Settings'" || fail "Esc left the dialog open"
kill -0 "$spindo_pid" || fail "Esc in the dialog ended the program"
# The window manager hands the focus back to the panel.
wait_for 10 active "$spindo_window" ||
    fail "the focus did not come back to the panel"
close_with_escape
