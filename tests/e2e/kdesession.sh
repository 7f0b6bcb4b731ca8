# Sourced by the KDE Plasma end-to-end test: a private HOME, session bus and
# Xvfb display with KWin on X11, with the helpers of desktop.sh, and
# kwin_says to ask KWin what it knows of a window.

e2e_window_manager=kwin_in_session e2e_x_session_later=1
source "$(dirname "${BASH_SOURCE[0]}")/x11session.sh"
need kwin_x11 kwin-x11
need gdbus libglib2.0-bin
start_session_bus

# kwin_in_session: KWin, once the bus starts its helpers on the test's display
# (without its shortcuts' helper KWin crashed at start). Xvfb has no graphics
# card to composite with. KWin logs what its scripts print.
kwin_in_session() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.UpdateActivationEnvironment "{'DISPLAY': '$DISPLAY'}" >/dev/null
    KWIN_COMPOSE=N QT_LOGGING_RULES=kwin_scripting.debug=true exec kwin_x11 --replace
}
# KWin's "High" focus-stealing prevention, a user's choice in its settings:
# a program's own request to activate its window is refused while another
# window is active, as the default level refuses it in some cases.
printf '[Windows]\nFocusStealingPreventionLevel=3\n' >"$XDG_CONFIG_HOME/kwinrc"
start_x_session
wait_for 30 gdbus introspect --session --dest org.kde.KWin --object-path /Scripting ||
    fail "KWin offered no scripting on the session bus within 30 s"

# kwin_eval JAVASCRIPT: the value of the expression in a KWin script, which
# KWin runs and whose print() it logs.
# It runs in a subshell of its caller's: a script's name, made of the time,
# never comes back.
kwin_eval() {
    local name=spindo-e2e-$(date +%s%N)
    printf 'print("%s=" + (%s));\n' "$name" "$1" >"$e2e_work/$name.js"
    gdbus call --session --dest org.kde.KWin --object-path /Scripting \
        --method org.kde.kwin.Scripting.loadScript "$e2e_work/$name.js" "$name" >/dev/null &&
        gdbus call --session --dest org.kde.KWin --object-path /Scripting \
            --method org.kde.kwin.Scripting.start >/dev/null || return 1
    wait_for 10 grep -q "js: $name=" "$e2e_work/wm.log" || return 1
    gdbus call --session --dest org.kde.KWin --object-path /Scripting \
        --method org.kde.kwin.Scripting.unloadScript "$name" >/dev/null
    sed -n "s/^js: $name=//p" "$e2e_work/wm.log" | head -n 1
}
# kwin_says JAVASCRIPT EXPECTED: KWin gives that value.
kwin_says() { [ "$(kwin_eval "$1")" = "$2" ]; }
