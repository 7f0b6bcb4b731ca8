# Sourced by the tests of the desktops whose own window menu or shortcut keeps
# a window above others (kde.sh, xfce.sh, gnome.sh), after their session: the
# panel's always-on-top setting follows what the user chose there.

# above: the window manager keeps the panel above other windows.
above() { xprop -id "$spindo_window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }

# always_on_top_follows_the_desktop LET_GO KEEP_ABOVE: the desktop's own
# commands (each a command line) let the panel go from above other windows and
# keep it there; the setting follows, so the next start keeps what the user
# chose there.
always_on_top_follows_the_desktop() {
    echo "always on top from the desktop's own command"
    write_settings MainPanelAlwaysOnTop=1
    start_spindo
    wait_for 10 above || fail "the panel does not start above others: $(xprop -id "$spindo_window" _NET_WM_STATE)"
    $1
    wait_for 10 sh -c "! xprop -id $spindo_window _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE" ||
        fail "the desktop did not let the panel go: $(xprop -id "$spindo_window" _NET_WM_STATE)"
    close_with_escape
    [ "$(stored_dword MainPanelAlwaysOnTop)" = 00000000 ] ||
        fail "the panel let go by the desktop saved MainPanelAlwaysOnTop=$(stored_dword MainPanelAlwaysOnTop)"
    start_spindo
    ! above || fail "the panel let go by the desktop starts above others again"
    $2
    wait_for 10 above || fail "the desktop did not keep the panel above: $(xprop -id "$spindo_window" _NET_WM_STATE)"
    close_with_escape
    [ "$(stored_dword MainPanelAlwaysOnTop)" = 00000001 ] ||
        fail "the panel kept above by the desktop saved MainPanelAlwaysOnTop=$(stored_dword MainPanelAlwaysOnTop)"
}
