# Sourced by the KDE Plasma end-to-end test: a private HOME, session bus and
# Xvfb display with KWin on X11, with the helpers of desktop.sh, and
# kwin_says to ask KWin what it knows of a window.

# KWin starts helpers of its own through the bus (kglobalaccel); namespaces of
# the test's own end them with it.
e2e_private_mounts=1
e2e_window_manager=kwin_in_session e2e_x_session_later=1
source "$(dirname "${BASH_SOURCE[0]}")/x11session.sh"
need kwin_x11 kwin-x11
need gdbus libglib2.0-bin
start_session_bus

# kwin_in_session: KWin, once the bus starts its helpers on the test's display
# (KWin ends when its shortcuts' helper cannot start). Xvfb has no graphics
# card to composite with.
kwin_in_session() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.UpdateActivationEnvironment "{'DISPLAY': '$DISPLAY'}" >/dev/null
    KWIN_COMPOSE=N exec kwin_x11 --replace
}
start_x_session
wait_for 30 gdbus introspect --session --dest org.kde.KWin --object-path /Scripting ||
    fail "KWin offered no scripting on the session bus within 30 s"
