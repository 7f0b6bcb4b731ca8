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

"$spindo" >"$e2e_work/spindo.log" 2>&1 &
spindo_pid=$!
e2e_pids+=("$spindo_pid")

find_window() {
    xdotool search --all --pid "$spindo_pid" --onlyvisible --name "$1" 2>/dev/null | head -n 1
}
wait_for 20 sh -c "xdotool search --all --pid $spindo_pid --onlyvisible --name '^Alpha form'" ||
    fail "the test form did not appear"
wait_for 10 sh -c "xdotool search --all --pid $spindo_pid --onlyvisible --name '^Beta dialog'" ||
    fail "the help form did not appear"
main_window=$(find_window '^Alpha form')
dialog_window=$(find_window '^Beta dialog')
sleep 0.5

# box FORM KIND: the box's left, top, width and height in window coordinates.
box() { sed -n "s/^box $1 $2 //p" "$e2e_work/spindo.log"; }
# origin WINDOW: its top-left corner on the screen.
origin() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^[XY]=//p' | paste -sd' ' -; }

screenshot=$output_dir/caption.png
import -window root "$screenshot"
echo "screenshot: $screenshot"

# A shown button's face is the button colour, not the bar's blue gradient,
# whose red and green are 0.
expect_button() {
    local form=$1 kind=$2 window=$3 left top width height x y
    read -r left top width height <<<"$(box "$form" "$kind")"
    [ -n "$left" ] || fail "$form shows no $kind button"
    read -r x y <<<"$(origin "$window")"
    local pixel
    pixel=$(convert "$screenshot" -format "%[fx:int(255*p{$((x + left + 2)),$((y + top + height / 2))}.r)] %[fx:int(255*p{$((x + left + 2)),$((y + top + height / 2))}.g)]" info:)
    read -r red green <<<"$pixel"
    [ "$red" -gt 64 ] && [ "$green" -gt 64 ] || fail "$form's $kind button is not drawn (pixel $pixel)"
}
for kind in close maximize minimize; do expect_button main "$kind" "$main_window"; done
[ -z "$(box main help)" ] || fail "a single frame shows no help button"
for kind in close help; do expect_button dialog "$kind" "$dialog_window"; done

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
    wait_for 10 sh -c "! xprop -id $main_window WM_STATE | grep -q Iconic" ||
        fail "the form did not come back"
    sleep 0.5
}
restore

echo "system menu by right click, Minimize chosen by its key"
read -r x y <<<"$(origin "$main_window")"
xdotool mousemove --sync $((x + 80)) $((y + 12)) click 3
sleep 0.5
xdotool key n
wait_for 10 iconic || fail "the system menu's Minimize did not minimize the form"
restore

echo "close"
click main close "$main_window"
wait_for 10 sh -c "! kill -0 $spindo_pid" || fail "the close button did not end the program"

echo "a quick second click on the icon, which the icon's open menu takes, closes the form"
"$spindo" >>"$e2e_work/spindo.log" 2>&1 &
spindo_pid=$!
e2e_pids+=("$spindo_pid")
wait_for 20 sh -c "xdotool search --all --pid $spindo_pid --onlyvisible --name '^Alpha form'" ||
    fail "the test form did not appear again"
main_window=$(find_window '^Alpha form')
sleep 0.5
read -r x y <<<"$(origin "$main_window")"
xdotool mousemove --sync $((x + 12)) $((y + 12))
# A second click after the double-click time only closes the menu.
xdotool click 1
sleep 0.6
xdotool click 1
sleep 0.5
kill -0 "$spindo_pid" || fail "a slow second click on the icon closed the form"
xdotool click --repeat 2 --delay 120 1
wait_for 10 sh -c "! kill -0 $spindo_pid" || fail "a quick second click on the icon did not close the form"
echo "ok"
