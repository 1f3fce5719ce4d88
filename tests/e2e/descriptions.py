#!/usr/bin/env python3
"""Reads what a screen reader says of the controls: prints, for every object of the program with the given process
id that has a name or a description (a tool tip, where the control sets none of its own), one line
NAME<tab>DESCRIPTION, their line ends written as \\n. An open tool tip is there too, named by its text.

usage: descriptions.py PID"""

import sys

import pyatspi

pid = int(sys.argv[1])


def walk(accessible, depth=0):
    if accessible is None or depth > 30:
        return
    name = accessible.name or ""
    description = accessible.description or ""
    if name or description:
        print(f"{name.replace(chr(10), chr(92) + 'n')}\t{description.replace(chr(10), chr(92) + 'n')}")
    for i in range(accessible.childCount):
        walk(accessible.getChildAtIndex(i), depth + 1)


desktop = pyatspi.Registry.getDesktop(0)
for application in desktop:
    if application is not None and application.get_process_id() == pid:
        walk(application)
