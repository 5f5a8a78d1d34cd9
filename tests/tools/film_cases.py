#!/usr/bin/env python3
"""glidrax-level film as a level designer runs it, with no X server: its
frames, decoded by the formats' own libraries, are the game's pictures of the
flight that fly replays; bad input gets exit code 2 and leaves no file, no
renderer exit code 3.

Usage: film_cases.py GLIDRAX_LEVEL FILM_FRAMES [CASE_NAME_PART]
FILM_FRAMES is the built film_frames, which decodes a film frame by frame."""
import math
import os
import signal
import subprocess
import sys

from tool_case import ROOT, Case, e2e_fixture as fixture, main

sys.path.insert(0, str(ROOT / "tests" / "e2e"))
import run_e2e as e2e  # noqa: E402  (its picture helpers)
import x_display  # noqa: E402  (on the path run_e2e put it on)
from pictures import compare  # noqa: E402

FRAMES = None  # set from the command line
# Up for a second, then coasting into the scene's wall at y = 0.3; fly says
# it touches at 2830 ms.
UP_INTO_WALL = "0 U\n1000 -\n4000 end\n"
TOUCH_MS = 2830
AMBER, UNLIT = (255, 170, 0), (70, 70, 70)  # the overlay's lamps


FILES = {**fixture("scene"), "up.flight": UP_INTO_WALL}
LEFT = {"scene", "up.flight"}  # what the folder holds when no film was written


def film(*options, out="out.webp", flight="up.flight"):
    return ["film", "scene/level1.level", *([flight] if flight else []), "-o", out, *options]


def frames(run, out="out.webp"):
    """The film's frames as [(start ms, duration ms, picture)]."""
    folder = run.folder / ("frames-" + out)
    folder.mkdir()
    listed = subprocess.run([FRAMES, str(run.folder / out), str(folder)], capture_output=True,
                            text=True, check=True).stdout.split()
    pictures = sorted(folder.iterdir())
    return [(int(listed[2 * i]), int(listed[2 * i + 1]),
             e2e.parse_ppm(pictures[i].read_bytes())) for i in range(len(pictures))]


def ppm(*convert):
    return e2e.parse_ppm(subprocess.run(["convert", *convert, "-depth", "8", "ppm:-"],
                                        capture_output=True, check=True).stdout)


def worst_difference(a, b):
    return compare(a, b).largest


CAMERA = ["--camera", "10,-20,30"]


def first_frame_is_previews(out, size, tolerance):
    def check(run):
        # The flight holds Up from 0 ms: preview with Up held, at the same camera.
        done = subprocess.run([run.tool, "preview", "scene/level1.level", "-o", "p.png", "--keys",
                               "U", *CAMERA], cwd=run.folder, capture_output=True)
        if done.returncode != 0:
            return [f"preview failed: {done.stderr!r}"]
        # Halving is a mean of four pixels, whichever way it is rounded; a
        # GIF's palette may move a colour a little further.
        expected = ppm(str(run.folder / "p.png"), *(["-scale", f"{size}x{size}"]
                                                     if size != x_display.WINDOW_SIZE else []))
        first = frames(run, out)[0][2]
        if (first.width, first.height) != (size, size):
            return [f"the film is {first.width} x {first.height}"]
        worst = worst_difference(first, expected)
        return [] if worst <= tolerance else [f"differs from preview by {worst} levels"]
    return check


def frame_count(out, filmed_ms, per_frame, fps):
    def check(run):
        got = frames(run, out)
        failures = []
        moving = math.ceil(filmed_ms / per_frame)
        if len(got) != moving + 1:
            failures.append(f"{len(got)} frames, expected {moving} and the held end")
        # Each frame starts on the millisecond (GIF: centisecond) of its number.
        step = 10 if out.endswith(".gif") else 1
        late = [i for i, (start, _, _) in enumerate(got) if abs(start - i * 1000 / fps) > step]
        if late:
            failures.append(f"frames {late[:5]} start at the wrong time")
        if got and got[-1][1] != 1000:
            failures.append(f"the last frame lasts {got[-1][1]} ms, not a second")
        return failures
    return check


def ship_back_at_start(run):
    got = frames(run)
    first, before, after = got[0][2], got[-2][2], got[-1][2]
    lit = e2e.lit(e2e.FACE, 1)
    start, near_wall, at_start = (e2e.ship_centre(p, lit) for p in (first, before, after))
    if None in (start, near_wall, at_start):
        return ["the ship is missing from a frame"]
    failures = []
    if near_wall[1] >= x_display.world_to_pixel(0, 0.15)[1]:
        failures.append(f"before the touch the ship is at {near_wall}, not near the wall")
    if abs(at_start[0] - start[0]) + abs(at_start[1] - start[1]) >= 1:
        failures.append(f"after the touch the ship is at {at_start}, not at {start}")
    # The lamps, by each one's corner inside its border (cells of 3 px, the
    # row 11 cells high, 3 cells in from the left and bottom edges, a lamp
    # every 10 cells): Up lit at the start; after the touch, all released.
    lamps = [(9 + (1 + 10 * i) * 3 + 1, x_display.WINDOW_SIZE - 9 - 33 + 3 + 1) for i in range(3)]
    if [first.matches(x, y, AMBER, 2, 0) for x, y in lamps] != [False, True, False]:
        failures.append("the first frame's lamps do not show Up alone")
    if [after.matches(x, y, UNLIT, 2, 0) for x, y in lamps] != [True] * 3:
        failures.append("the lamps after the touch show keys held")
    return failures


def compressions(expected):
    def check(run):
        # As Debian's webpmux reads the file: each frame's compression, and the loop.
        info = subprocess.run(["webpmux", "-info", str(run.folder / "out.webp")],
                              capture_output=True, text=True, check=True).stdout
        found = {line.split()[-1] for line in info.splitlines() if line.strip()[:1].isdigit()}
        failures = [] if "Loop Count : 0" in info else ["the film does not loop"]
        if not expected <= found <= {"lossless", "lossy"}:
            failures.append(f"frames compressed as {found}, expected {expected}")
        return failures
    return check


def same_message_as_preview(run):
    done = subprocess.run([run.tool, "preview", "scene/level1.level", "-o", "p.png"],
                          cwd=run.folder, capture_output=True, text=True,
                          env={**os.environ, **ENV_WITHOUT_EGL})
    said = run.err.split(": ", 1)[1]
    if (done.returncode, done.stderr.split(": ", 1)[1]) != (3, said):
        return [f"preview says {done.stderr!r} and exits {done.returncode}"]
    return []


def refused(name, options, pattern, files=FILES, left=LEFT, **film_args):
    """Bad input: exit 2, a message matching `pattern`, and no film nor part of one."""
    return Case(name, film(*options, **film_args), 2, files=files, err=[pattern], left=left)


def alias_of_the_level(folder):
    os.symlink("scene/level1.level", folder / "alias.webp")


ENV_WITHOUT_EGL = {"__EGL_VENDOR_LIBRARY_FILENAMES": "/nonexistent.json"}
# Each row: the options, the flight time filmed (ms) and the flight ms a frame.
# The overlay's clock changes every frame, so no two frames are alike and
# the encoder merges none into the one before.
COUNTS = [
    ([], TOUCH_MS, 40),
    (["--fps", "30"], TOUCH_MS, 1000 / 30),
    (["--speed", "2"], TOUCH_MS, 80),
    (["--from", "1000", "--to", "2000"], 1000, 40),
    (["--to", "999", "--dt", "3"], 999, 40),
]

CASES = [
    Case("the first frame is preview's picture at the game's size",
         film("--size", str(x_display.WINDOW_SIZE), *CAMERA), 0, files=FILES,
         check=first_frame_is_previews("out.webp", x_display.WINDOW_SIZE, 0)),
    Case("the first frame is preview's picture halved", film(*CAMERA), 0, files=FILES,
         check=first_frame_is_previews("out.webp", 350, 1)),
    Case("the first GIF frame is preview's picture halved", film(*CAMERA, out="out.gif"), 0,
         files=FILES, check=first_frame_is_previews("out.gif", 350, 12)),
    *[Case(f"{out} frames of {' '.join(options) or 'the defaults'}: duration x fps and the end",
           film("--overlay", *options, out=out), 0, files=FILES,
           check=frame_count(out, filmed, per_frame,
                             int(options[1]) if options[:1] == ["--fps"] else 25))
      for options, filmed, per_frame in COUNTS for out in ("out.webp", "out.gif")],
    Case("a wall touch puts the ship back at the start",
         film("--size", str(x_display.WINDOW_SIZE), "--overlay"), 0,
         files=FILES, out=[r"touched wall 1 at 2830 ms and was put back at the start$"],
         check=ship_back_at_start),
    Case("lossless by default", film("--size", "64"), 0, files=FILES,
         check=compressions({"lossless"})),
    Case("lossy with a quality", film("--size", "64", "--quality", "60"), 0, files=FILES,
         check=compressions({"lossy"})),
    Case("without a flight it says which it films", film("--size", "100", flight=None), 0,
         files=FILES, out=[r"^glidrax-level film: filming .*route",
                           r"it reached the gate at \d+ ms$"]),
    Case("a flight that stops short", film("--size", "64", flight="short.flight"), 0,
         files={**FILES, "short.flight": "0 -\n500 end\n"},
         out=[r"; it was not at the gate by the end line at 500 ms$"]),
    # Under a memory limit: one line and exit 3 where the renderer cannot
    # start, a film where it can; never a crash or a partial film.
    Case("a memory limit too low for the renderer", film(), 3, files=FILES,
         rlimit_as=300 << 20, left=LEFT,
         err=[r"^glidrax-level film: no off-screen picture: a memory limit of 300 MiB"]),
    Case("a memory limit of 400 MiB", film("--size", "64"), 0, files=FILES,
         rlimit_as=400 << 20, left=LEFT | {"out.webp"}),
    # Any signal that ends the command removes the part it was writing.
    *[Case(f"a film ended by {signal.Signals(number).name} leaves no part",
           film("--size", "64", "--speed", "0.1", flight="long.flight"), -number,
           files={**FILES, "long.flight": "0 -\n600000 end\n"},
           interrupt=lambda folder: any(n.startswith(".out.webp.part-") for n in os.listdir(folder)),
           signal=number, left=LEFT | {"long.flight"})
      for number in (signal.SIGUSR1, signal.SIGALRM, signal.SIGXFSZ, signal.SIGQUIT)],
    refused("a bad flight", [], r"bad\.flight:2: .*10 ms",
            files={**FILES, "bad.flight": "0 U\n15 -\n100 end\n"},
            left=LEFT | {"bad.flight"}, flight="bad.flight"),
    refused("no frames a second", ["--fps", "0"], r"--fps"),
    refused("a speed nan", ["--speed", "nan"], r"--speed: expected a finite number"),
    refused("a camera at infinity", ["--camera", "inf,0,0"], r"--camera: expected a finite"),
    refused("a start after the end", ["--from", "3000"],
            r"--from 3000 ms: the film ends at 2830 ms, the flight touched wall 1"),
    refused("an end before the start", ["--from", "500", "--to", "500"], r"--to 500 ms"),
    refused("a GIF quality", ["--quality", "50"], r"--quality is for \.webp", out="out.gif"),
    refused("a GIF too fast for browsers", ["--fps", "60"], r"--fps 60: a GIF", out="out.gif"),
    refused("neither WebP nor GIF", [], r"out\.png: a film is written as \.webp or \.gif",
            out="out.png"),
    refused("a folder that is not there", [], r"no/such\.webp: cannot be written: No such file",
            out="no/such.webp"),
    Case("an output that is the level", film(out="alias.webp"), 2, files=FILES,
         setup=alias_of_the_level, err=[r"alias\.webp: is an input"], kept=["scene/level1.level"],
         left=LEFT | {"alias.webp"}),
    Case("no off-screen renderer", film(), 3, files=FILES, env=ENV_WITHOUT_EGL,
         err=[r"^glidrax-level film: no off-screen picture: "], left=LEFT,
         check=same_message_as_preview),
    Case("help", ["film", "--help"], 0,
         out=[*[f"^ +{option}" for option in ("-o,--output", "--ship", "--camera", "--dt",
                                                "--fps", "--size", "--from", "--to", "--speed",
                                                "--quality", "--overlay")],
              r"^  1  no FLIGHT given", r"^  3  no off-screen renderer here$"]),
]

if __name__ == "__main__":
    FRAMES = os.path.abspath(sys.argv.pop(2))
    main(CASES)
