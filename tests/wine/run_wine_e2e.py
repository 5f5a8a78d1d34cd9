#!/usr/bin/env python3
"""The end-to-end cases of tests/e2e, run against glidrax.exe under Wine.

Usage: run_wine_e2e.py [--list] [CASE ...]   (no case: every case that applies)

GLIDRAX_GAME_CMD must start the game under Wine (tests/wine/glidrax_wine.sh
does). The cases are the Linux ones, unchanged, with one difference: on Wine
the window draws its own title bar and border, and OpenGL draws into the
client area inside them, so picture positions are taken from that area
rather than from the whole 700 x 700 window.
"""

import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import run_e2e  # noqa: E402

# Cases that do not exist for a Windows GUI program.
NOT_ON_WINDOWS = {
    # The window has no system menu and so no close box: there is nothing a
    # window manager's close request could stand for.
    "close_request",
    # SIGTERM is the Linux layer's stand-in for a close request.
    "terminate",
}

CASES = [name for name in run_e2e.CASES if name not in NOT_ON_WINDOWS]

# Where the picture lies on the screen: (left, top, width, height). Measured
# on the game's window each time a case finds it.
picture_area = (0, 0, run_e2e.SIZE, run_e2e.SIZE)


def client_area(session):
    """The X child window that Wine gives OpenGL, in screen coordinates."""
    tree = session.tool("xwininfo", "-children", "-id", session.window).decode()
    left, top = session.geometry()[:2]
    for line in tree.splitlines():
        # e.g.   0xa00015 (has no name): ()  694x675+3+22  +3+22
        found = re.search(r"^\s+0x[0-9a-f]+ .*\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s", line)
        if found:
            width, height, x, y = map(int, found.groups())
            return (left + x, top + y, width, height)
    return (left, top, run_e2e.SIZE, run_e2e.SIZE)


def to_pixel(x, y):
    """World point -> screen pixel at zero camera angles, inside the client area."""
    left, top, width, height = picture_area
    return (left + round((x / 1.11 + 1) * width / 2), top + round((1 - y / 1.11) * height / 2))


original_find_window = run_e2e.Session.find_window


def find_window(session, *arguments, **options):
    global picture_area
    window = original_find_window(session, *arguments, **options)
    picture_area = client_area(session)
    return window


def main(arguments):
    if arguments[:1] == ["--list"]:
        print("\n".join(CASES))
        return 0
    unknown = [name for name in arguments if name not in CASES]
    if unknown:
        print("not a case under Wine: %s" % ", ".join(unknown))
        return 2
    run_e2e.to_pixel = to_pixel
    run_e2e.Session.find_window = find_window
    return run_e2e.main(arguments or CASES)


if __name__ == "__main__":
    run_e2e.signal.signal(run_e2e.signal.SIGTERM, lambda *_: sys.exit(1))
    sys.exit(main(sys.argv[1:]))
