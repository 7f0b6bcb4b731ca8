# Sourced by the XFCE end-to-end test: a private HOME, session bus and Xvfb
# display with xfwm4 and xfce4-panel (the top panel of Debian's default
# layout, with its task list), with the helpers of desktop.sh.

e2e_window_manager=xfwm4_in_session e2e_x_session_later=1
source "$(dirname "${BASH_SOURCE[0]}")/x11session.sh"
need xfwm4 xfwm4
need xfce4-panel xfce4-panel
need gdbus libglib2.0-bin
start_session_bus
# The panel is 26 pixels high and reserves one more, for its border.
xfce_panel_height=27

mkdir -p "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
cp "$(dirname "${BASH_SOURCE[0]}")/xfce/xfce4-panel.xml" "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml/"

# xfwm4_in_session: xfwm4, once the bus starts its settings daemon on the
# test's display. Xvfb has no graphics card to composite with.
xfwm4_in_session() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.UpdateActivationEnvironment "{'DISPLAY': '$DISPLAY'}" >/dev/null
    exec xfwm4 --replace --compositor=off
}
start_x_session
xfce4-panel --disable-wm-check >"$e2e_work/panel.log" 2>&1 &
e2e_pids+=($!)
wait_for 30 sh -c "xprop -root _NET_WORKAREA | grep -q '= 0, $xfce_panel_height, 1024, $((768 - xfce_panel_height))'" ||
    fail "xfce4-panel reserved no top strip within 30 s: $(xprop -root _NET_WORKAREA)"
