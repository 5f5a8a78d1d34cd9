#!/usr/bin/env python3
"""Start-up time, frame rate and peak memory of the game beside the bare frame.

Usage: measure.py GAME BARE DATA_FOLDER [RUNS]

Each program runs RUNS times (default 5) under an Xvfb of its own with Mesa's
software renderer, in a temporary folder holding a level and the ship model:
first the shipped level 1 of DATA_FOLDER, then a generated level of 10,000
walls. Per run it measures the time from the process start to the first
drawn frame (a pixel of the level's first wall turns yellow on the screen),
the rate the caption shows after about three seconds, and the peak resident
memory (VmHWM) just before it is asked to close. It prints the medians and
the ratios game / bare.
"""

import ctypes
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests",
                                "support"))
from x_display import TITLE, start_xvfb, world_to_pixel  # noqa: E402

FPS = re.compile(re.escape(TITLE) + r" FPS:(\d+\.\d\d)$")


class Screen:
    """An Xvfb and a connection to it for reading single pixels quickly."""

    def __init__(self):
        # A black root window: nothing but the game's own picture is coloured.
        self.process, self.display = start_xvfb("-br")
        if self.display is None:
            self.stop()
            sys.exit("Xvfb did not start")
        self.xlib = ctypes.CDLL("libX11.so.6")
        x = self.xlib
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.c_void_p
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XFree.argtypes = [ctypes.c_void_p]
        self.connection = x.XOpenDisplay(self.display.encode())
        self.root = x.XDefaultRootWindow(self.connection)

    def pixel(self, px, py):
        """(r, g, b) of one screen pixel."""
        image = self.xlib.XGetImage(self.connection, self.root, px, py, 1, 1, 0xFFFFFF, 2)
        # XImage begins with width, height, xoffset, format (ints), then data.
        data = ctypes.c_void_p.from_address(image + 16).value
        b, g, r = ctypes.string_at(data, 3)
        self.xlib.XFree(data)
        self.xlib.XFree(image)
        return r, g, b

    def stop(self):
        os.killpg(self.process.pid, signal.SIGKILL)
        self.process.wait()


to_pixel = world_to_pixel


def first_wall_pixel(level_text):
    numbers = level_text.split()
    scale = float(numbers[0])
    x1, y1, x2, y2 = (float(v) / scale for v in numbers[4:8])
    return to_pixel((x1 + x2) / 2, (y1 + y2) / 2)


def generated_level(walls=10000):
    """A hundred rows of a hundred short walls above the start, none in reach."""
    rows = ["90", "0 -65", str(walls)]
    side = 100
    for i in range(walls):
        x = -88 + (i % side) * 1.76
        y = 5 + (i // side) * 0.85
        rows.append("%.2f %.2f %.2f %.2f" % (x, y, x + 1, y))
    rows += ["finish", "80 -95 90 -95"]
    return "\n".join(rows) + "\n"


def caption(screen_env, window):
    done = subprocess.run(["xdotool", "getwindowname", window], env=screen_env,
                          capture_output=True, timeout=5)
    return done.stdout.decode().strip()


def one_run(program, folder, target, screen):
    env = dict(os.environ, DISPLAY=screen.display, LIBGL_ALWAYS_SOFTWARE="1")
    started = time.monotonic()
    process = subprocess.Popen([program], cwd=folder, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    try:
        first = None
        while time.monotonic() - started < 30:
            r, g, b = screen.pixel(*target)
            if r > 150 and g > 150 and b < 100:
                first = time.monotonic() - started
                break
            time.sleep(0.001)
        if first is None:
            raise RuntimeError("%s drew no frame" % program)
        window = subprocess.run(["xdotool", "search", "--name", "^" + TITLE], env=env,
                                capture_output=True, timeout=5).stdout.split()[0].decode()
        # Two full measuring windows after the first frame; the later counts.
        time.sleep(3.2)
        text = caption(env, window)
        match = FPS.match(text)
        if not match:
            raise RuntimeError("no frame-rate caption: %r" % text)
        fps = float(match.group(1))
        with open("/proc/%d/status" % process.pid) as status:
            peak = int(re.search(r"VmHWM:\s+(\d+) kB", status.read()).group(1)) / 1024
        process.send_signal(signal.SIGTERM)
        process.wait(timeout=10)
        return first * 1000, fps, peak
    finally:
        if process.poll() is None:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()


def measure(program, level_text, ship_path, runs, screen):
    folder = tempfile.mkdtemp(prefix="glidrax-bench-")
    try:
        with open(os.path.join(folder, "level1.level"), "w") as out:
            out.write(level_text)
        shutil.copy(ship_path, os.path.join(folder, "ship.model"))
        target = first_wall_pixel(level_text)
        results = [one_run(program, folder, target, screen) for _ in range(runs)]
        return [statistics.median(r[i] for r in results) for i in range(3)]
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main(arguments):
    if len(arguments) < 3:
        print(__doc__)
        return 2
    game, bare, data = (os.path.abspath(a) for a in arguments[:3])
    runs = int(arguments[3]) if len(arguments) > 3 else 5
    with open(os.path.join(data, "level1.level")) as source:
        shipped = source.read()
    ship = os.path.join(data, "ship.model")
    screen = Screen()
    try:
        rows = []
        for label, level in (("shipped level 1", shipped), ("10,000 walls", generated_level())):
            g = measure(game, level, ship, runs, screen)
            b = measure(bare, level, ship, runs, screen)
            rows.append((label, g, b))
    finally:
        screen.stop()

    print("medians of %d runs, Xvfb + llvmpipe          game      bare   game/bare" % runs)
    names = ("start to first frame (ms)", "caption frame rate (FPS)", "peak memory (MB)")
    for label, g, b in rows:
        for i, name in enumerate(names):
            print("%-16s %-26s %8.1f  %8.1f  %6.2f" % (label, name, g[i], b[i], g[i] / b[i]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
