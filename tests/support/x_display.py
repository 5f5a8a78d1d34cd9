#!/usr/bin/env python3
"""The X server the game is tested and measured on, and its window's title.

Every test and script takes both from here, so that they cannot drift apart:
the Python runners import this module, the shell scripts and CMake ask it

    x_display.py title       # the game window's title
    x_display.py run CMD...  # CMD on an X server of its own (-displayfd)

The title and the view's figures come from the game's own definitions
(shell/frame_timing.h, sim/view_geometry.h) through the file that configuring
writes, tests/support/view_figures.json in the build folder;
GLIDRAX_VIEW_FIGURES names it, and without it the one of build/ is read.
They are read when first asked for, so that `run` needs no build.
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from process_group import stop_group
from scratch_home import home_environment

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# A screen larger than the game's window (WINDOW_SIZE square), true colour,
# GLX for Mesa's software renderer, and no reset when the last client leaves.
XVFB_ARGS = ["-screen", "0", "1024x768x24", "+extension", "GLX", "-noreset"]


def _figures():
    path = os.environ.get("GLIDRAX_VIEW_FIGURES") or os.path.join(
        ROOT, "build", "tests", "support", "view_figures.json")
    try:
        with open(path, encoding="utf-8") as file:
            figures = json.load(file)
    except (OSError, ValueError) as error:
        raise RuntimeError("%s: %s (configure build/, or set GLIDRAX_VIEW_FIGURES)"
                           % (path, error)) from None
    return {"TITLE": figures["title"], "WINDOW_SIZE": int(figures["window_size"]),
            "VIEW_HALF_WIDTH": float(figures["view_half_width"])}


# TITLE: the game window's title; WINDOW_SIZE: its width and height in pixels;
# VIEW_HALF_WIDTH: how far the view shows on each side of the origin, world units.
def __getattr__(name):
    if name in ("TITLE", "WINDOW_SIZE", "VIEW_HALF_WIDTH"):
        globals().update(_figures())
        return globals()[name]
    raise AttributeError("module %r has no attribute %r" % (__name__, name))


def world_to_pixel(x, y, size=None):
    """A world point -> its pixel in a size x size picture (the window's size
    when none is given) at zero camera angles."""
    size = size or __getattr__("WINDOW_SIZE")
    half = __getattr__("VIEW_HALF_WIDTH")
    return (round((x / half + 1) * size / 2), round((1 - y / half) * size / 2))


def start_xvfb(*extra, timeout=15):
    """Starts an Xvfb on a display it picks itself, in a session of its own.
    Answers (process, display), display being None if it did not start."""
    read_end, write_end = os.pipe()
    process = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end)] + XVFB_ARGS + ["-nolisten", "tcp"] + list(extra),
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        start_new_session=True)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + timeout
    with os.fdopen(read_end, "rb") as pipe:
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            part = pipe.read(1)
            if not part:
                break
            number += part
    return process, (":" + number.decode().strip() if number.strip() else None)


def run_on_own_display(command):
    """Runs `command` on an X server of its own, started with -displayfd so
    that runs side by side never race for a display number, with a home of
    its own; stops the server whatever happens and answers the command's exit
    code. A stop from outside (SIGTERM, SIGINT) is passed on to the command
    first."""
    server, display = start_xvfb()
    if display is None:
        stop_group(server)
        print("x_display.py: the X server did not start", file=sys.stderr)
        return 1
    child = None

    def pass_on(number, _frame):
        if child is not None and child.poll() is None:
            child.send_signal(number)

    signal.signal(signal.SIGTERM, pass_on)
    signal.signal(signal.SIGINT, pass_on)
    home = tempfile.mkdtemp(prefix="glidrax-home-")
    try:
        child = subprocess.Popen(command, env=home_environment(home, dict(os.environ,
                                                                          DISPLAY=display)))
        return child.wait()
    finally:
        shutil.rmtree(home, ignore_errors=True)
        stop_group(server, grace=10)


if __name__ == "__main__":
    if sys.argv[1:2] == ["run"] and len(sys.argv) > 2:
        sys.exit(run_on_own_display(sys.argv[2:]))
    answers = {"title": lambda: __getattr__("TITLE")}
    if len(sys.argv) != 2 or sys.argv[1] not in answers:
        sys.exit("usage: x_display.py title|run COMMAND...")
    print(answers[sys.argv[1]]())
