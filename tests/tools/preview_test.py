#!/usr/bin/env python3
"""glidrax-level preview as a level designer runs it, with no X server: its
options show in the picture, and bad input gets exit code 2 with a message
naming the file and the line.

Usage: preview_test.py TOOL   (the built glidrax-level)
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import run_e2e as e2e  # noqa: E402  (its picture helpers)
import x_display  # noqa: E402  (on the path run_e2e put it on)

TOOL = None
FIXTURES = e2e.FIXTURES
# The scene fixture's cones over black: green at alpha 150, magenta at 200.
GREEN, CONE_MAGENTA = (0, 150, 0), (200, 0, 200)
MAGENTA = (255, 0, 255)  # the path


to_pixel = x_display.world_to_pixel


def run(*arguments, cwd=None):
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    return subprocess.run([TOOL, *arguments], cwd=cwd, env=env, capture_output=True, text=True,
                          timeout=30)


class PreviewTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="glidrax-preview-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        self.out = os.path.join(self.folder, "out.png")

    def fixture(self, name, entry="level1.level"):
        """A copy of an end-to-end fixture folder with the ship model beside its levels."""
        folder = os.path.join(self.folder, name)
        if not os.path.isdir(folder):
            shutil.copytree(os.path.join(FIXTURES, name), folder)
            shutil.copy(e2e.SHARED_SHIP, folder)
        return os.path.join(folder, entry)

    def write(self, name, text):
        path = os.path.join(self.folder, name)
        with open(path, "w") as f:
            f.write(text)
        return path

    def picture(self, level, *options):
        # From a folder of its own: the ship model is found beside the level.
        done = run("preview", level, "-o", self.out, *options, cwd=self.folder)
        self.assertEqual(done.returncode, 0, done.stderr)
        ppm = subprocess.run(["convert", self.out, "-depth", "8", "ppm:-"], capture_output=True,
                             check=True).stdout
        return e2e.parse_ppm(ppm)

    def near_ship(self, picture, colour, centre=e2e.START):
        x, y = to_pixel(*centre)
        return len(picture.pixels_like(colour, (x - 100, y - 100, x + 100, y + 100), tolerance=50))

    def test_keys_show_their_cones(self):
        for keys, main, side in [("", False, False), ("U", True, False), ("L", False, True),
                                 ("UR", True, True)]:
            with self.subTest(keys=keys):
                picture = self.picture(self.fixture("scene"), *(["--keys", keys] if keys else []))
                self.assertEqual(self.near_ship(picture, GREEN) > 20, main)
                self.assertEqual(self.near_ship(picture, CONE_MAGENTA) > 20, side)

    def test_pose_is_in_level_units(self):
        # Level 2 of this fixture has scale 2: level point (0.8, 0.4) is world
        # (0.4, 0.2), and the fully lit panel, half size, centred 0.0425 left of it.
        picture = self.picture(self.fixture("two_levels", "level2.level"), "--pose", "0.8,0.4,0")
        centre = e2e.ship_centre(picture, e2e.lit(e2e.FACE, 1))
        self.assertIsNotNone(centre)
        x, y = to_pixel(0.4 - 0.0425, 0.2)
        self.assertLess(abs(centre[0] - x) + abs(centre[1] - y), 6, centre)

    def test_camera_turns_the_view(self):
        # A quarter turn about z: the scene's gate at x = 0.9 now lies along y = 0.9.
        picture = self.picture(self.fixture("scene"), "--camera", "0,0,90")
        self.assertTrue(picture.matches(*to_pixel(0, 0.9), e2e.WHITE, 40))
        self.assertTrue(picture.matches(*to_pixel(0.9, 0), e2e.BLACK, 0))

    def test_flight_path_runs_from_start_to_the_wall(self):
        # Up for 1 s, then coasting into the wall at y = 0.3, which sends the ship
        # back to its start: the line ends where a probe 0.1 ahead touches the
        # wall and draws no jump back.
        flight = self.write("up.flight", "0 U\n1000 -\n4000 end\n")
        picture = self.picture(self.fixture("scene"), "--flight", flight)
        line = picture.pixels_like(MAGENTA, (0, 0, x_display.WINDOW_SIZE, x_display.WINDOW_SIZE), tolerance=10)
        self.assertGreater(len(line), 100)
        xs = {x for x, _ in line}
        ys = [y for _, y in line]
        self.assertLessEqual(max(xs) - min(xs), 1, "the path leaves the ship's straight line")
        self.assertAlmostEqual(max(ys), to_pixel(*e2e.START)[1], delta=2)
        self.assertAlmostEqual(min(ys), to_pixel(0, 0.2)[1], delta=2)

    def test_bad_input_names_what_is_wrong(self):
        bad_flight = self.write("bad.flight", "0 U\n15 -\n100 end\n")
        scene = self.fixture("scene")
        cases = [
            ([self.fixture("bad_level")], r"bad_level/level1\.level:5:"),
            ([os.path.join(self.folder, "none.level")], r"none\.level: no such file"),
            ([scene, "--ship", os.path.join(self.folder, "no.model")], r"no\.model"),
            ([scene, "--flight", bad_flight], r"bad\.flight:2: .*10 ms"),
            ([scene, "--keys", "UX"], r"--keys"),
            ([scene, "--keys", "LR"], r"--keys"),
            ([scene, "--camera", "1,2"], r"camera"),
            ([scene, "--pose", "a,b,c"], r"pose"),
        ]
        for arguments, pattern in cases:
            with self.subTest(arguments=arguments[1:] or arguments):
                done = run("preview", arguments[0], "-o", self.out, *arguments[1:])
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertRegex(done.stderr, pattern)
                self.assertFalse(os.path.exists(self.out))
        done = run("preview", scene, "-o", os.path.join(self.folder, "no", "such", "dir.png"))
        self.assertEqual(done.returncode, 2)
        self.assertIn("dir.png", done.stderr)

    def test_help(self):
        done = run("preview", "--help")
        self.assertEqual(done.returncode, 0)
        for option in ("--output", "--ship", "--camera", "--pose", "--keys", "--flight"):
            self.assertIn(option, done.stdout)


if __name__ == "__main__":
    TOOL = sys.argv.pop(1)
    unittest.main()
