#!/usr/bin/env python3
"""The X server the game is tested and measured on, and its window's title.

Every test and script takes both from here, so that they cannot drift apart:
the Python runners import this module, the shell scripts and CMake ask it

    x_display.py title       # the game window's title
    x_display.py run CMD...  # CMD on an X server of its own (-displayfd)

The title is read from the game's own definition in shell/frame_timing.h,
the window's size and the view's half-width from sim/view_geometry.h.
"""

import os
import re
import signal
import subprocess
import sys
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# A screen larger than the game's window (WINDOW_SIZE square), true colour,
# GLX for Mesa's software renderer, and no reset when the last client leaves.
XVFB_ARGS = ["-screen", "0", "1024x768x24", "+extension", "GLX", "-noreset"]


def game_title():
    with open(os.path.join(ROOT, "shell", "frame_timing.h"), encoding="utf-8") as header:
        found = re.search(r'^#define GLIDRAX_GAME_TITLE "([^"]*)"$', header.read(), re.M)
    if not found:
        raise RuntimeError("no GLIDRAX_GAME_TITLE in shell/frame_timing.h")
    return found.group(1)


TITLE = game_title()


def _view_figures():
    with open(os.path.join(ROOT, "sim", "view_geometry.h"), encoding="utf-8") as header:
        text = header.read()

    def figure(name):
        found = re.search(r"constexpr (?:double|int) %s = ([0-9.]+);" % name, text)
        if not found:
            raise RuntimeError("no %s in sim/view_geometry.h" % name)
        return float(found.group(1))

    half = figure("kFrustumHalfWidth") * figure("kViewDistance") / figure("kFrustumNear")
    return int(figure("kWindowSize")), half


# The window's width and height in pixels, and how far the view shows on each
# side of the origin in world units.
WINDOW_SIZE, VIEW_HALF_WIDTH = _view_figures()


def world_to_pixel(x, y, size=WINDOW_SIZE):
    """A world point -> its pixel in a size x size picture at zero camera angles."""
    return (round((x / VIEW_HALF_WIDTH + 1) * size / 2),
            round((1 - y / VIEW_HALF_WIDTH) * size / 2))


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
    that runs side by side never race for a display number; stops the server
    whatever happens and answers the command's exit code. A stop from outside
    (SIGTERM, SIGINT) is passed on to the command first."""
    server, display = start_xvfb()
    if display is None:
        os.killpg(server.pid, signal.SIGKILL)
        server.wait()
        print("x_display.py: the X server did not start", file=sys.stderr)
        return 1
    child = None

    def pass_on(number, _frame):
        if child is not None and child.poll() is None:
            child.send_signal(number)

    signal.signal(signal.SIGTERM, pass_on)
    signal.signal(signal.SIGINT, pass_on)
    try:
        child = subprocess.Popen(command, env=dict(os.environ, DISPLAY=display))
        return child.wait()
    finally:
        os.killpg(server.pid, signal.SIGTERM)
        try:
            server.wait(timeout=10)
        except subprocess.TimeoutExpired:
            os.killpg(server.pid, signal.SIGKILL)
            server.wait()


if __name__ == "__main__":
    if sys.argv[1:2] == ["run"] and len(sys.argv) > 2:
        sys.exit(run_on_own_display(sys.argv[2:]))
    answers = {"title": lambda: TITLE}
    if len(sys.argv) != 2 or sys.argv[1] not in answers:
        sys.exit("usage: x_display.py title|run COMMAND...")
    print(answers[sys.argv[1]]())
