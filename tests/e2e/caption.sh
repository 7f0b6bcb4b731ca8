#!/usr/bin/env bash
# The caption bar's own buttons on a real desktop: a form with every border
# icon shows close, maximize and minimize (a dialog frame shows help); a click
# on minimize iconifies the form, the system menu opened by a right click on the
# bar minimizes it too, and a click on close ends the program. A quick second
# click on the icon, whose first click opened the menu, closes the form.
set -euo pipefail
spindo=$1
output_dir=$2
mkdir -p "$output_dir"
source "$(dirname "$0")/x11session.sh"
need import imagemagick

launch_spindo

find_window() {
    xdotool search --all --pid "$spindo_pid" --onlyvisible --name "$1" 2>/dev/null | head -n 1
}
wait_for 20 sh -c "xdotool search --all --pid $spindo_pid --onlyvisible --name '^Alpha form'" ||
    fail "the test form did not appear"
wait_for 10 sh -c "xdotool search --all --pid $spindo_pid --onlyvisible --name '^Beta dialog'" ||
    fail "the help form did not appear"
main_window=$(find_window '^Alpha form')
dialog_window=$(find_window '^Beta dialog')
wait_for 10 managed "$main_window" && wait_for 10 managed "$dialog_window" ||
    fail "the window manager did not map the forms"

# box FORM KIND: the box's left, top, width and height in window coordinates.
box() { sed -n "s/^box $1 $2 //p" "$e2e_work/spindo.log"; }
# origin WINDOW: its top-left corner on the screen.
origin() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^[XY]=//p' | paste -sd' ' -; }

screenshot=$output_dir/caption.png

# button_drawn FORM KIND WINDOW: in the screenshot, the shown button's face is
# the button colour, not the bar's blue gradient, whose red and green are 0.
# Says in why what is wrong.
button_drawn() {
    local form=$1 kind=$2 window=$3 left top width height x y pixel red green
    read -r left top width height <<<"$(box "$form" "$kind")"
    [ -n "$left" ] || { why="$form shows no $kind button"; return 1; }
    read -r x y <<<"$(origin "$window")"
    pixel=$(convert "$screenshot" -format "%[fx:int(255*p{$((x + left + 2)),$((y + top + height / 2))}.r)] %[fx:int(255*p{$((x + left + 2)),$((y + top + height / 2))}.g)]" info:)
    read -r red green <<<"$pixel"
    [ "$red" -gt 64 ] && [ "$green" -gt 64 ] || { why="$form's $kind button is not drawn (pixel $pixel)"; return 1; }
}
# all_buttons_drawn: a new screenshot shows every button of both forms drawn.
all_buttons_drawn() {
    import -window root "$screenshot"
    local kind
    for kind in close maximize minimize; do button_drawn main "$kind" "$main_window" || return 1; done
    for kind in close help; do button_drawn dialog "$kind" "$dialog_window" || return 1; done
}
# The forms paint a moment after they are mapped.
why="no screenshot was taken"
wait_for 10 all_buttons_drawn || fail "$why"
echo "screenshot: $screenshot"
[ -z "$(box main help)" ] || fail "a single frame shows no help button"

# click FORM KIND WINDOW: a left click in the middle of the button.
click() {
    local left top width height x y
    read -r left top width height <<<"$(box "$1" "$2")"
    read -r x y <<<"$(origin "$3")"
    xdotool mousemove --sync $((x + left + width / 2)) $((y + top + height / 2)) click 1
}
iconic() { xprop -id "$main_window" WM_STATE | grep -q "Iconic"; }

echo "minimize"
click main minimize "$main_window"
wait_for 10 iconic || fail "the minimize button did not minimize the form"

restore() {
    xdotool windowactivate "$main_window" 2>/dev/null || xdotool windowmap "$main_window"
    wait_for 10 managed "$main_window" || fail "the form did not come back"
}
restore

echo "system menu by right click, Minimize chosen by its key"
read -r x y <<<"$(origin "$main_window")"
xdotool mousemove --sync $((x + 80)) $((y + 12)) click 3
wait_for 10 menu_open || fail "a right click on the bar opened no menu"
xdotool key n
wait_for 10 iconic || fail "the system menu's Minimize did not minimize the form"
restore

echo "close"
click main close "$main_window"
wait_for 10 sh -c "! kill -0 $spindo_pid" || fail "the close button did not end the program"

echo "a quick second click on the icon, which the icon's open menu takes, closes the form"
launch_spindo
wait_for 20 sh -c "xdotool search --all --pid $spindo_pid --onlyvisible --name '^Alpha form'" ||
    fail "the test form did not appear again"
main_window=$(find_window '^Alpha form')
wait_for 10 managed "$main_window" || fail "the window manager did not map the form"
read -r x y <<<"$(origin "$main_window")"
xdotool mousemove --sync $((x + 12)) $((y + 12))
# A second click after the double-click time only closes the menu. The pause
# is the user's, longer than the double-click time on any machine; a slower
# machine only makes it longer.
xdotool click 1
wait_for 10 menu_open || fail "a click on the icon opened no menu"
sleep 0.6
xdotool click 1
wait_for 10 menu_closed || fail "a slow second click on the icon left its menu open"
# A menu opened by a right click, and closed, proves that the program has taken
# every click before it.
xdotool mousemove --sync $((x + 80)) $((y + 12)) click 3
wait_for 10 menu_open || fail "a right click on the bar opened no menu"
xdotool key Escape
wait_for 10 menu_closed || fail "Esc left the menu open"
kill -0 "$spindo_pid" || fail "a slow second click on the icon closed the form"
xdotool mousemove --sync $((x + 12)) $((y + 12))
xdotool click --repeat 2 --delay 120 1
wait_for 10 sh -c "! kill -0 $spindo_pid" || fail "a quick second click on the icon did not close the form"
echo "ok"
