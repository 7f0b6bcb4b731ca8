#!/usr/bin/env bash
# The panel and the settings dialog as a screen reader meets them on the
# desktop's accessibility bus (AT-SPI): the seven buttons by name, Play pressed
# through its action plays the drive, Options opens the dialog, every check box
# reads with its caption and the state stored in the settings, and a toggle
# through the bus is announced on it.
set -euo pipefail
spindo=$1
source "$(dirname "$0")/x11session.sh"
need /usr/bin/python3 python3
need dbus-daemon dbus
need /usr/libexec/at-spi-bus-launcher at-spi2-core

reader() { /usr/bin/python3 "$(dirname "$0")/accessibility.py" "$@"; }

# A private session bus, and on it the accessibility bus with its registry,
# as a desktop session with assistive technologies enabled has them.
exec {bus_fd}<> <(:)
dbus-daemon --session --nofork --nopidfile --print-address="$bus_fd" \
    >"$e2e_work/dbus.log" 2>&1 &
e2e_pids+=($!)
read -r -t 10 DBUS_SESSION_BUS_ADDRESS <&"$bus_fd" || fail "no session bus: $(cat "$e2e_work/dbus.log")"
export DBUS_SESSION_BUS_ADDRESS
export GSETTINGS_BACKEND=memory
/usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >"$e2e_work/atspi.log" 2>&1 &
e2e_pids+=($!)
wait_for 10 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress || fail "the accessibility bus did not start: $(cat "$e2e_work/atspi.log")"
/usr/libexec/at-spi2-registryd --use-gnome-session=false >"$e2e_work/registryd.log" 2>&1 &
e2e_pids+=($!)
# Qt serves the bus when the desktop says assistive technologies are on.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

disc=$e2e_work/disc.state
export SPINDO_DRIVES="d=sim:$disc"

# Every flag differs from its neighbour, so a box that reads another's value shows.
write_settings PlayFromDefaultCDAudio=0 RememberWindowPosition=1 MainPanelAlwaysOnTop=0 \
    DockMainPanelToDesktopBorders=1 RemoveApplicationFromTaskbar=0 RestoreLastDrive=1 \
    PlayAfterLaunch=0 StopBeforeExit=1 SettingsAdvanced=1

start_spindo
panel=" Light Spindo"

echo "the panel's buttons by name"
buttons=$(reader buttons "$spindo_pid" "$panel" | paste -sd, -)
[ "$buttons" = "Play,Next,Pause,Stop,Eject,Options,Close" ] ||
    fail "the panel's push buttons read '$buttons'"

echo "Play through its action"
reader press "$spindo_pid" "$panel" Play
wait_for 10 sh -c "grep -qx mode=playing '$disc'" ||
    fail "Play's action did not play the drive ($(sed -n 's/^mode=//p' "$disc" 2>/dev/null))"

echo "Options through its action opens the dialog"
reader press "$spindo_pid" "$panel" Options
wait_for 10 xdotool search --onlyvisible --name '^Settings$' || fail "Options showed no dialog"
[ "$(reader checked "$spindo_pid" "$panel" Options)" = 1 ] || fail "Options does not read as pressed"

echo "the dialog's check boxes as stored"
boxes=$(reader checkboxes "$spindo_pid" Settings)
expected="Save the position of the main panel in the registry=1
Start automatically after user is logged in=0
Play from the default CD-Audio device=0
Main panel always on top=0
Immediately play after application is launched=0
Stop CD playing on exit=1
Automatically restore last used device=1
Dock main panel to desktop borders=1
Remove application from taskbar=0"
[ "$boxes" = "$expected" ] || fail "the check boxes read:
$boxes"

echo "a check box toggled through its action announces its new state"
[ "$(reader toggle "$spindo_pid" Settings "Main panel always on top")" = 1 ] ||
    fail "the toggle was not announced as checked"
wait_for 5 sh -c "xprop -id $spindo_window _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE" ||
    fail "the toggle did not put the panel on top"

echo "the dialog's links, buttons and caption boxes"
dialog=$(reader describe "$spindo_pid" Settings)
for line in "link|Zubo|http://www.example.org/zubo/" "link|zubo@example.org|mailto:zubo@example.org" \
    "push button|Advanced <<|" "push button|Close|" "push button|Minimize|" "list||"; do
    grep -qxF "$line" <<<"$dialog" || fail "the dialog has no '$line' in:
$dialog"
done

close_with_escape
