#!/usr/bin/python3
"""Reads and drives a running program through the desktop's accessibility bus,
as a screen reader does.

  accessibility.py buttons PID WINDOW       names of the window's shown push buttons
  accessibility.py press PID WINDOW BUTTON  runs the button's action
  accessibility.py checkboxes PID WINDOW    "caption=0|1" for each check box
  accessibility.py checked PID WINDOW NAME  1 when the named child is checked, else 0
  accessibility.py describe PID WINDOW      "role|name|description" of each child
  accessibility.py toggle PID WINDOW NAME   toggles a check box through its action and
                                            prints the checked state the bus announces

WINDOW is the window's accessible name. Each command waits up to 20 seconds
for the program and the window to appear on the bus.
"""

import sys
import time

import pyatspi
from gi.repository import GLib


def find_window(pid, name):
    deadline = time.monotonic() + 20
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None:
                continue
            try:
                if app.get_process_id() != pid:
                    continue
                for window in app:
                    if window is not None and window.name == name:
                        return window
            except Exception:  # an application that left the bus meanwhile
                continue
        if time.monotonic() > deadline:
            sys.exit(f"no window named '{name}' of process {pid} on the accessibility bus")
        time.sleep(0.2)


def shown(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def children(window, role=None):
    return [child for child in window if role is None or child.getRole() == role]


def push_buttons(window):
    return [b for b in children(window, pyatspi.ROLE_PUSH_BUTTON) if shown(b)]


def press(window, name):
    for button in push_buttons(window):
        if button.name == name:
            action = button.queryAction()
            if action.nActions < 1:
                sys.exit(f"'{name}' offers no action")
            action.doAction(0)
            return
    sys.exit(f"no push button named '{name}'")


def toggle_and_listen(window, name):
    """Runs the named check box's action and waits for the announcement of
    its new checked state; prints the state announced."""
    boxes = [b for b in children(window, pyatspi.ROLE_CHECK_BOX) if b.name == name]
    if not boxes:
        sys.exit(f"no check box named '{name}'")
    announced = []

    def on_change(event):
        if event.source.name == name:
            announced.append(event.detail1)
            pyatspi.Registry.stop()

    def toggle():
        boxes[0].queryAction().doAction(0)
        return False

    def give_up():
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(on_change, "object:state-changed:checked")
    GLib.idle_add(toggle)
    GLib.timeout_add_seconds(10, give_up)
    pyatspi.Registry.start()
    if not announced:
        sys.exit(f"no checked-state change of '{name}' was announced")
    print(announced[0])


def main():
    command, pid, window_name = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    window = find_window(pid, window_name)
    if command == "buttons":
        for button in push_buttons(window):
            print(button.name)
    elif command == "press":
        press(window, sys.argv[4])
    elif command == "checkboxes":
        for box in children(window, pyatspi.ROLE_CHECK_BOX):
            checked = box.getState().contains(pyatspi.STATE_CHECKED)
            print(f"{box.name}={int(checked)}")
    elif command == "checked":
        named = [child for child in children(window) if child.name == sys.argv[4]]
        if not named:
            sys.exit(f"no child named '{sys.argv[4]}'")
        print(int(named[0].getState().contains(pyatspi.STATE_CHECKED)))
    elif command == "toggle":
        toggle_and_listen(window, sys.argv[4])
    elif command == "describe":
        for child in children(window):
            print(f"{child.getRoleName()}|{child.name}|{child.description}")
    else:
        sys.exit(f"unknown command {command}")


main()
