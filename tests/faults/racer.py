#!/usr/bin/env python3
"""The racing user of the fault tests: another user than the one who saves, swapping links and folders in a tight
loop in the places a save goes through, until stopped by SIGTERM (or after 60 s at the most). It prints how many
rounds of swaps it made.

usage: racer.py MODE READY-FILE PATH...   (it makes READY-FILE once it runs)

  links FOLDER TARGET...       plants the settings file and its lock in FOLDER as links to each TARGET, and removes
                               them again
  flip PLACE ASIDE TARGET      moves its own folder at PLACE aside, puts a link to TARGET in its place, and back
  sticky MINE TARGET           in the sticky folder above MINE (a folder of the saving user's), tries to move MINE
                               and remove it, and plants links to TARGET beside it
"""

import os
import signal
import sys
import time

mode, ready, paths = sys.argv[1], sys.argv[2], sys.argv[3:]
stopped = False


def stop(*_):
    global stopped
    stopped = True


def quiet(call, *args):
    try:
        call(*args)
    except OSError:
        pass


signal.signal(signal.SIGTERM, stop)
rounds = 0
open(ready, "w").close()
deadline = time.monotonic() + 60
while not stopped and time.monotonic() < deadline:
    rounds += 1
    if mode == "links":
        folder, targets = paths[0], paths[1:]
        for target in targets:
            for name in ("Quenwick.ini.lock", "Quenwick.ini"):
                quiet(os.symlink, target, os.path.join(folder, name))
            for name in ("Quenwick.ini.lock", "Quenwick.ini"):
                quiet(os.unlink, os.path.join(folder, name))
    elif mode == "flip":
        place, aside, target = paths
        quiet(os.rename, place, aside)
        quiet(os.symlink, target, place)
        quiet(os.unlink, place)
        quiet(os.rename, aside, place)
    elif mode == "sticky":
        mine, target = paths
        parent = os.path.dirname(mine)
        quiet(os.rename, mine, mine + ".moved")
        quiet(os.rmdir, mine)
        quiet(os.symlink, target, mine + ".lock")
        quiet(os.symlink, target, os.path.join(parent, "Quenwick.ini"))
        quiet(os.unlink, mine + ".lock")
        quiet(os.unlink, os.path.join(parent, "Quenwick.ini"))
    else:
        sys.exit("unknown mode " + mode)
print(rounds, flush=True)
