#!/usr/bin/env bash
# The designed look at 96 dpi, at 120 dpi and under device scaling by 2: the
# panel's size, every text of both forms whole inside its control (checked by
# the textfit program in the same session), and screenshots of both forms.
set -euo pipefail
spindo=$1
textfit=$2
output_dir=$3
mkdir -p "$output_dir"
# Room for the dialog at twice its size.
e2e_screen_size=2048x1536x24
spindo_pid=
source "$(dirname "$0")/x11session.sh"
need import imagemagick

export SPINDO_DRIVES="d=sim:$e2e_work/d.state,e=sim:$e2e_work/e.state"

# A store that brings drive E back at start, with the dialog unfolded.
write_store() {
    mkdir -p "$(dirname "$reg_file")"
    printf '%s\n' 'Windows Registry Editor Version 5.00' '' \
        '[HKEY_CURRENT_USER\Software\Zubo\Spindo2]' \
        '"PlayFromDefaultCDAudio"=dword:00000000' '"RestoreLastDrive"=dword:00000001' \
        '"SettingsAdvanced"=dword:00000001' '"LastDrive"="e:\\"' '' >"$reg_file"
}

# shoot WINDOW FILE: a screenshot of the window as it shows on the screen.
shoot() {
    local geometry
    geometry=$(xwininfo -id "$1" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4}
        /Width:/{w=$2} /Height:/{h=$2} END{print w "x" h "+" x "+" y}')
    import -window root -crop "$geometry" +repage "$2"
}

# shot_painted WINDOW FILE: a screenshot of the window shows more than a few colours.
shot_painted() {
    shoot "$1" "$2" && [ "$(convert "$2" -format %k info:)" -gt 8 ]
}

# density NAME "ENV..." PANEL_WIDTH PANEL_HEIGHT: the panel's window on the
# screen, in device pixels, must be PANEL_WIDTH by PANEL_HEIGHT. Runs in a
# subshell, so the density's environment ends with it.
density() (
    local name=$1 settings=$2 width=$3 height=$4
    echo "== $name ($settings)"
    local report=$output_dir/look-$name.txt
    env $settings "$textfit" >"$report" 2>>"$e2e_work/spindo.log" || {
        cat "$report"
        fail "$name: a text is cut"
    }
    cat "$report"

    write_store
    # shellcheck disable=SC2086
    export $settings
    start_spindo
    wait_for 5 xdotool search --onlyvisible --name '^ Light Spindo \(E:\)$' ||
        fail "$name: the panel is not on drive E"
    local size
    size=$(xwininfo -id "$spindo_window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
    [ "$size" = "${width}x$height" ] || fail "$name: the panel is $size, not ${width}x$height"
    shoot "$spindo_window" "$output_dir/look-$name-panel.png"
    press 6
    wait_for 10 xdotool search --onlyvisible --name '^Settings' || fail "$name: no dialog"
    local dialog
    dialog=$(xdotool search --onlyvisible --name '^Settings' | head -n 1)
    wait_for 10 managed "$dialog" || fail "$name: the window manager did not map the dialog"
    # A window not yet painted shows one colour.
    wait_for 10 shot_painted "$dialog" "$output_dir/look-$name-dialog.png" ||
        fail "$name: the dialog was never painted"
    # Only the look counts here: the program is simply ended.
    kill "$spindo_pid"
    wait_exit
    echo "screenshots: $output_dir/look-$name-panel.png, $output_dir/look-$name-dialog.png"
)

# The panel's client area is 169 by 25 at the designed 120 dpi and scaled by
# the designed face's text heights (13 of 16) at 96 dpi, inside a 3-pixel
# frame and a caption that grows with the density (19 pixels at 96 dpi).
density 96dpi "QT_SCALE_FACTOR=1" 143 45
density 120dpi "QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=120" 175 55
density scale2 "QT_SCALE_FACTOR=2" 286 90
echo "look: every text whole at every density"
