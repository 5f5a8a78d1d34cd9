#!/usr/bin/env python3
"""glidrax-level film as a level designer runs it, with no X server: its frames,
decoded by the formats' own libraries, are the game's pictures of the flight
that fly replays, and bad input leaves no file behind.

Usage: film_test.py TOOL FRAMES   (the built glidrax-level and film_frames)
"""

import glob
import math
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import run_e2e as e2e  # noqa: E402  (its picture helpers)

TOOL = FRAMES = None
# Up for a second, then coasting into the scene's wall at y = 0.3; fly says
# it touches at 2830 ms.
UP_INTO_WALL = "0 U\n1000 -\n4000 end\n"
TOUCH_MS = 2830
AMBER, UNLIT = (255, 170, 0), (70, 70, 70)  # the overlay's lamps


def run(*arguments, cwd=None, env=None):
    env = env or {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    return subprocess.run([TOOL, *arguments], cwd=cwd, env=env, capture_output=True, text=True,
                          timeout=120)


def to_pixel(x, y, size):
    """World point -> pixel of a size x size picture at zero camera angles."""
    return (round((x / 1.11 + 1) * size / 2), round((1 - y / 1.11) * size / 2))


def worst_difference(a, b):
    return max(abs(x - y) for x, y in zip(a.rgb, b.rgb))


class FilmTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="glidrax-film-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        self.scene = os.path.join(self.folder, "scene", "level1.level")
        shutil.copytree(os.path.join(e2e.FIXTURES, "scene"), os.path.dirname(self.scene))
        shutil.copy(e2e.SHARED_SHIP, os.path.dirname(self.scene))
        self.up = self.write("up.flight", UP_INTO_WALL)

    def write(self, name, text):
        path = os.path.join(self.folder, name)
        with open(path, "w") as f:
            f.write(text)
        return path

    def film(self, out_name, *options, flight=None):
        """Films the scene; answers its frames as [(start ms, duration ms, picture)]."""
        out = os.path.join(self.folder, out_name)
        done = run("film", self.scene, flight or self.up, "-o", out, *options)
        self.assertEqual(done.returncode, 0, done.stderr)
        frames_dir = os.path.join(self.folder, "frames-" + out_name)
        os.makedirs(frames_dir)
        listed = subprocess.run([FRAMES, out, frames_dir], capture_output=True, text=True,
                                check=True).stdout.split("\n")
        frames = []
        for i, line in enumerate(filter(None, listed)):
            start, duration = map(int, line.split())
            with open(os.path.join(frames_dir, "%04d.ppm" % i), "rb") as f:
                frames.append((start, duration, e2e.parse_ppm(f.read())))
        return frames

    def preview(self, *options):
        out = os.path.join(self.folder, "preview.png")
        done = run("preview", self.scene, "-o", out, *options)
        self.assertEqual(done.returncode, 0, done.stderr)
        return out

    def ppm(self, *convert):
        return e2e.parse_ppm(subprocess.run(["convert", *convert, "-depth", "8", "ppm:-"],
                                            capture_output=True, check=True).stdout)

    def test_first_frame_is_previews_picture(self):
        camera = ["--camera", "10,-20,30"]
        png = self.preview("--keys", "U", *camera)  # the flight holds Up from 0 ms
        at_700 = self.film("big.webp", "--size", "700", *camera)[0][2]
        self.assertEqual(at_700.rgb, self.ppm(png).rgb, "lossless at the game's size")
        # Halving is a mean of four pixels whichever way it is rounded.
        halved = self.ppm(png, "-scale", "350x350")
        for name in ("small.webp", "small.gif"):
            with self.subTest(name=name):
                first = self.film(name, *camera)[0][2]
                self.assertEqual((first.width, first.height), (350, 350))
                # The GIF's palette may move a colour a little further.
                self.assertLessEqual(worst_difference(first, halved), 1 if "webp" in name else 12)

    def test_webp_is_lossless_unless_given_a_quality(self):
        # As Debian's webpmux reads the file: every frame's compression, and the
        # loop. A lossy film may keep a frame lossless where that is smaller.
        for options, compressions in [([], {"lossless"}), (["--quality", "60"], {"lossy"})]:
            with self.subTest(options=options):
                out = os.path.join(self.folder, "q.webp")
                done = run("film", self.scene, self.up, "-o", out, "--size", "64", *options)
                self.assertEqual(done.returncode, 0, done.stderr)
                info = subprocess.run(["webpmux", "-info", out], capture_output=True, text=True,
                                      check=True).stdout
                self.assertIn("Loop Count : 0", info)
                rows = [line.split() for line in info.splitlines() if line.strip()[:1].isdigit()]
                self.assertGreater(len(rows), 10)
                found = {row[-1] for row in rows}
                self.assertLessEqual(compressions, found)
                self.assertLessEqual(found, {"lossless", "lossy"} if options else {"lossless"})

    def test_frame_count_is_duration_times_fps_plus_the_held_end(self):
        # The overlay's clock changes every frame, so no two frames are alike
        # and none is merged into the one before.
        cases = [  # options, the flight time filmed (ms), flight ms per frame
            ([], TOUCH_MS, 40),
            (["--fps", "30"], TOUCH_MS, 1000 / 30),
            (["--speed", "2"], TOUCH_MS, 80),
            (["--from", "1000", "--to", "2000"], 1000, 40),
            (["--to", "999", "--dt", "3"], 999, 40),
        ]
        for options, filmed_ms, per_frame in cases:
            for name in ("count.webp", "count.gif"):
                with self.subTest(options=options, name=name):
                    frames = self.film(name, "--overlay", *options)
                    shutil.rmtree(os.path.join(self.folder, "frames-" + name))
                    moving = math.ceil(filmed_ms / per_frame)
                    self.assertEqual(len(frames), moving + 1)
                    fps = int(options[1]) if options[:1] == ["--fps"] else 25
                    # Each frame starts on the millisecond (GIF: centisecond) of its number.
                    step = 10 if name.endswith(".gif") else 1
                    for i, (start, _, _) in enumerate(frames):
                        self.assertAlmostEqual(start, i * 1000 / fps, delta=step)
                    self.assertEqual(frames[-1][1], 1000, "the last frame is held for a second")

    def test_wall_touch_puts_the_ship_back_at_the_start(self):
        frames = self.film("touch.webp", "--size", "700", "--overlay")
        before, after = frames[-2][2], frames[-1][2]
        near_wall = e2e.ship_centre(before, e2e.lit(e2e.FACE, 1))
        at_start = e2e.ship_centre(after, e2e.lit(e2e.FACE, 1))
        self.assertIsNotNone(near_wall)
        self.assertIsNotNone(at_start)
        self.assertLess(near_wall[1], to_pixel(0, 0.15, 700)[1], "the ship nears the wall")
        first = frames[0][2]  # the ship at the start
        start = e2e.ship_centre(first, e2e.lit(e2e.FACE, 1))
        self.assertLess(abs(at_start[0] - start[0]) + abs(at_start[1] - start[1]), 1)
        # The lamps: Up lit at the start; after the touch the controls are released.
        # Each lamp's corner, inside its border: cells of 3 px, 3 cells in from
        # the left and bottom edges, the row 11 cells high, a lamp every 10.
        lamps = [(9 + (1 + 10 * i) * 3 + 1, 700 - 9 - 33 + 3 + 1) for i in range(3)]
        self.assertEqual([first.matches(x, y, AMBER, 2, 0) for x, y in lamps], [False, True, False])
        self.assertEqual([after.matches(x, y, UNLIT, 2, 0) for x, y in lamps], [True] * 3)

    def test_without_a_flight_it_says_which_it_films(self):
        out = os.path.join(self.folder, "own.webp")
        done = run("film", self.scene, "-o", out, "--size", "100")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertRegex(done.stdout, r"^glidrax-level film: filming .*route")
        self.assertRegex(done.stdout, r"reached the gate at \d+ ms\n$")
        self.assertTrue(os.path.getsize(out) > 0)

    def test_bad_input_gives_its_code_and_message_and_leaves_no_file(self):
        bad_flight = self.write("bad.flight", "0 U\n15 -\n100 end\n")
        scene = self.scene
        out = os.path.join(self.folder, "out.webp")
        alias = os.path.join(self.folder, "alias.webp")  # another name for the level
        os.symlink(scene, alias)
        cases = [  # arguments, exit code, message
            ([scene, bad_flight, "-o", out], 2, r"bad\.flight:2: .*10 ms"),
            ([scene, self.up, "-o", out, "--fps", "0"], 2, r"--fps"),
            ([scene, self.up, "-o", out, "--speed", "nan"], 2, r"--speed"),
            ([scene, self.up, "-o", out, "--camera", "inf,0,0"], 2, r"--camera"),
            ([scene, self.up, "-o", out, "--from", "3000"], 2, r"--from 3000 ms: .*2830 ms"),
            ([scene, self.up, "-o", out, "--from", "500", "--to", "500"], 2, r"--to 500"),
            ([scene, self.up, "-o", os.path.join(self.folder, "out.png")], 2, r"\.webp or \.gif"),
            ([scene, self.up, "-o", os.path.join(self.folder, "out.gif"), "--quality", "50"], 2,
             r"--quality"),
            ([scene, self.up, "-o", os.path.join(self.folder, "no", "such.webp")], 2,
             r"such\.webp: cannot be written"),
            ([scene, self.up, "-o", alias], 2, r"alias\.webp: is an input"),
        ]
        for arguments, code, pattern in cases:
            with self.subTest(arguments=arguments[1:]):
                before = sorted(os.listdir(self.folder))
                done = run("film", *arguments)
                self.assertEqual(done.returncode, code, done.stderr)
                self.assertRegex(done.stderr, pattern)
                self.assertEqual(sorted(os.listdir(self.folder)), before, "a file was left")
        with open(scene) as f:
            self.assertIn("finish", f.read(), "the input named as output is untouched")

    def test_no_renderer_is_the_environments_fault(self):
        # With no EGL vendor library glvnd can load, there is no off-screen renderer.
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        env["__EGL_VENDOR_LIBRARY_FILENAMES"] = os.path.join(self.folder, "none.json")
        out = os.path.join(self.folder, "out.webp")
        film = run("film", self.scene, self.up, "-o", out, env=env)
        preview = run("preview", self.scene, "-o", os.path.join(self.folder, "p.png"), env=env)
        self.assertEqual((film.returncode, preview.returncode), (3, 3), film.stderr)
        self.assertRegex(film.stderr, r"^glidrax-level film: no off-screen picture: ")
        self.assertEqual(film.stderr.split(": ", 1)[1], preview.stderr.split(": ", 1)[1])
        self.assertEqual(glob.glob(os.path.join(self.folder, "*.webp*")), [])

    def test_help_lists_the_options_and_exit_codes(self):
        done = run("film", "--help")
        self.assertEqual(done.returncode, 0)
        for word in ("--output", "--fps", "--size", "--from", "--to", "--speed", "--overlay",
                     "--quality", "--camera", "--dt", "Exit codes: 0", "3 no off-screen"):
            self.assertIn(word, done.stdout)


if __name__ == "__main__":
    TOOL, FRAMES = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main()
