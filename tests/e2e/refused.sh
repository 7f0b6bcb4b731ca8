#!/usr/bin/env bash
# A window manager that keeps windows out of a 32-pixel top bar, as GNOME Shell
# does, refuses a caption drag into the bar. The panel then stays where it is
# shown, and knows it: its caption still starts drags from where the user
# sees it, and the position saved at exit is the shown one. With and without
# docking.
set -euo pipefail
spindo=$1
e2e_window_manager="$2 32"
source "$(dirname "$0")/x11session.sh"
source "$(dirname "$0")/drag.sh"

export SPINDO_DRIVES="d=sim:$e2e_work/disc.state"

for docking in 0 1; do
    echo "docking $docking: a drag into the top bar is refused"
    write_settings DockMainPanelToDesktopBorders=$docking RememberWindowPosition=1
    start_spindo
    drag_caption_to 400 32
    expect_at "just under the bar" 400,32
    drag_caption_to 400 4
    expect_at "refused" 400,32

    echo "docking $docking: the caption answers where it is shown"
    drag_caption_to 300 200
    expect_at "dragged after the refusal" 300,200

    echo "docking $docking: the saved position is the shown one"
    drag_caption_to 300 32
    drag_caption_to 300 4
    expect_at "refused again" 300,32
    close_with_escape
    [ "$(stored_dword Left),$(stored_dword Top)" = "$(printf '%08x,%08x' 300 32)" ] ||
        fail "saved $(stored_dword Left),$(stored_dword Top) for a panel shown at 300,32"
done
echo "refused moves: ok"
