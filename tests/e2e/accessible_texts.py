#!/usr/bin/env python3
"""Reads the program's windows as a screen reader does and prints one line for every showing object in them
(tool tips among them; open menus are not): its role, name and description, separated by tabs, with line breaks
inside them written as "\\n".

usage: accessible_texts.py APPLICATION"""

import sys

import pyatspi


def escaped(text):
    return (text or "").replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t")


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    try:
        showing = node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:  # an object that went away while it was read
        return
    if showing or depth <= 1:
        yield node
    for i in range(node.childCount):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def print_tree(application):
    desktop = pyatspi.Registry.getDesktop(0)
    apps = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
    apps = [app for app in apps if app is not None and app.name == application]
    if not apps:
        sys.exit("no application named %r in the accessibility tree" % application)
    for node in walk(apps[0]):
        print("\t".join((node.getRoleName(), escaped(node.name), escaped(node.description))))


if len(sys.argv) == 2 and not sys.argv[1].startswith("-"):
    print_tree(sys.argv[1])
else:
    sys.exit(__doc__)
