#!/usr/bin/env python3
"""Reads menu entries as a screen reader does: presses the given keys one by one (through xdotool) in the program
that has the open menu, and prints the name of every menu item that takes the focus, one a line. A key written
KEY:NAME is pressed until the item named NAME has the focus (at most 20 times). With --places, each line is
"X Y WIDTH HEIGHT NAME", the item's place on the screen before its name.

usage: menu_names.py [--places] KEY[:NAME]..."""

import subprocess
import sys

import pyatspi
from gi.repository import GLib

places = len(sys.argv) > 1 and sys.argv[1] == "--places"
keys = sys.argv[2:] if places else sys.argv[1:]
names = []
lines = []
presses = []


def focused(event):
    if event.detail1 == 1 and event.source is not None:
        role = event.source.getRole()
        if role in (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM,
                    pyatspi.ROLE_MENU):
            names.append(event.source.name)
            line = event.source.name
            if places:
                extents = event.source.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                line = "%d %d %d %d %s" % (extents.x, extents.y, extents.width, extents.height, line)
            lines.append(line)


def press_next():
    if keys:
        key, _, until = keys[0].partition(":")
        presses.append(key)
        if not until or (names and names[-1] == until) or presses.count(key) > 20:
            keys.pop(0)
            presses.clear()
            if until:
                return True
        subprocess.run(["xdotool", "key", key], check=True)
        return True
    GLib.timeout_add(500, stop)
    return False


def stop():
    pyatspi.Registry.stop()
    return False


pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")
GLib.timeout_add(500, press_next)
GLib.timeout_add(30000, stop)
pyatspi.Registry.start()
print("\n".join(lines))
