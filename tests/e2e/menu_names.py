#!/usr/bin/env python3
"""Reads menu entries as a screen reader does: presses the given keys one by one (through xdotool) in the program
that has the open menu, and prints the name of every menu item that takes the focus, one a line.

usage: menu_names.py KEY..."""

import subprocess
import sys

import pyatspi
from gi.repository import GLib

keys = sys.argv[1:]
names = []


def focused(event):
    if event.detail1 == 1 and event.source is not None:
        role = event.source.getRole()
        if role in (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM,
                    pyatspi.ROLE_MENU):
            names.append(event.source.name)


def press_next():
    if keys:
        subprocess.run(["xdotool", "key", keys.pop(0)], check=True)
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
print("\n".join(names))
