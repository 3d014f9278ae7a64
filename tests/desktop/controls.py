#!/usr/bin/python3
"""Prints where a running program's controls are on the screen, as a screen reader sees them.

    controls.py wake            starts the accessibility bus, so that programs started after it
                                register with it
    controls.py APP SECONDS     waits up to SECONDS for the program named APP to show its push
                                buttons, then prints one line per control of its windows:
                                role <TAB> name <TAB> x <TAB> y <TAB> width <TAB> height
                                in screen pixels, the role as pyatspi's constant (ROLE_PUSH_BUTTON);
                                exits 1 when the program never showed up

Runs on the session bus of DBUS_SESSION_BUS_ADDRESS (dbus-run-session gives a private one).
"""
import sys
import time

import pyatspi


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find_application(name):
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == name:
            return application
    return None


def rows(application):
    found = []
    for control in descendants(application):
        try:
            box = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        except NotImplementedError:
            continue
        # The role itself, named as pyatspi names its constant: the name at-spi prints for it
        # is worded differently from one version to the next ("push button", then "button").
        role = str(pyatspi.Role(int(control.getRole())))
        found.append((role, control.name, box.x, box.y, box.width, box.height))
    return found


def main():
    if sys.argv[1:] == ["wake"]:
        pyatspi.Registry.getDesktop(0)
        return 0
    name, seconds = sys.argv[1], float(sys.argv[2])
    deadline = time.monotonic() + seconds
    while True:
        application = find_application(name)
        found = rows(application) if application is not None else []
        if sum(1 for row in found if row[0] == str(pyatspi.ROLE_PUSH_BUTTON)) >= 3:
            break
        if time.monotonic() > deadline:
            print(f"controls.py: no {name} with its buttons on the accessibility bus",
                  file=sys.stderr)
            return 1
        time.sleep(0.1)
    for row in found:
        print("\t".join(str(field) for field in row))
    return 0


if __name__ == "__main__":
    sys.exit(main())
