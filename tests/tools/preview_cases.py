#!/usr/bin/env python3
"""glidrax-level preview as a level designer runs it, with no X server: its
options show in the picture, bad input gets exit code 2 with a message
naming the file and the line, and no renderer exit code 3.

Usage: preview_cases.py GLIDRAX_LEVEL"""
import sys

from tool_case import ROOT, Case, e2e_fixture as fixture, main

sys.path.insert(0, str(ROOT / "tests" / "e2e"))
import run_e2e as e2e  # noqa: E402  (its picture helpers)
import x_display  # noqa: E402  (on the path run_e2e put it on)
from pictures import read_picture  # noqa: E402

# The scene fixture's cones over black: green at alpha 150, magenta at 200.
GREEN, CONE_MAGENTA = (0, 150, 0), (200, 0, 200)
MAGENTA = (255, 0, 255)  # the path


SCENE = fixture("scene")


to_pixel = x_display.world_to_pixel


def picture(run):
    return read_picture(run.folder / "out.png")


def near_ship(image, colour, centre=e2e.START):
    x, y = to_pixel(*centre)
    return len(image.pixels_like(colour, (x - 100, y - 100, x + 100, y + 100), tolerance=50))


def cones(main_cone, side_cones):
    def check(run):
        image = picture(run)
        got = (near_ship(image, GREEN) > 20, near_ship(image, CONE_MAGENTA) > 20)
        return [] if got == (main_cone, side_cones) else \
            [f"main and side cones shown: {got}, expected {(main_cone, side_cones)}"]
    return check


def ship_at_pose(run):
    # Level 2 of this fixture has scale 2: level point (0.8, 0.4) is world
    # (0.4, 0.2), and the fully lit panel, half size, centred 0.0425 left of it.
    centre = e2e.ship_centre(picture(run), e2e.lit(e2e.FACE, 1))
    x, y = to_pixel(0.4 - 0.0425, 0.2)
    if centre is None or abs(centre[0] - x) + abs(centre[1] - y) >= 6:
        return [f"the ship is at {centre}, expected near {(x, y)}"]
    return []


def view_turned(run):
    # A quarter turn about z: the scene's gate at x = 0.9 now lies along y = 0.9.
    image = picture(run)
    if not image.matches(*to_pixel(0, 0.9), e2e.WHITE, 40) or \
            not image.matches(*to_pixel(0.9, 0), e2e.BLACK, 0):
        return ["the gate is not where a quarter turn about z puts it"]
    return []


def path_from_start_to_wall(run):
    # Up for 1 s, then coasting into the wall at y = 0.3, which sends the ship
    # back to its start: the line ends where a probe 0.1 ahead touches the
    # wall and draws no jump back.
    size = x_display.WINDOW_SIZE
    line = picture(run).pixels_like(MAGENTA, (0, 0, size, size), tolerance=10)
    if len(line) <= 100:
        return [f"only {len(line)} path pixels"]
    xs = {x for x, _ in line}
    ys = [y for _, y in line]
    failures = []
    if max(xs) - min(xs) > 1:
        failures.append("the path leaves the ship's straight line")
    if abs(max(ys) - to_pixel(*e2e.START)[1]) > 2 or abs(min(ys) - to_pixel(0, 0.2)[1]) > 2:
        failures.append(f"the path runs from y {max(ys)} to {min(ys)}")
    return failures


def drawn(check):
    """`check` of the picture, once there is one."""
    return lambda run: check(run) if (run.folder / "out.png").exists() else ["no picture"]


def preview(*options, level="scene/level1.level"):
    return ["preview", level, "-o", "out.png", *options]


def refused(name, options, pattern, files=SCENE, level="scene/level1.level"):
    """Bad input: exit 2, a message matching `pattern`, and no picture."""
    return Case(name, preview(*options, level=level), 2, files=files, err=[pattern],
                check=lambda run: ["a picture was written"] if (run.folder / "out.png").exists()
                else [])


CASES = [
    *[Case(f"keys {keys or 'none'} show their cones", preview(*(["--keys", keys] if keys else [])),
           0, files=SCENE, check=cones(main_cone, side_cones))
      for keys, main_cone, side_cones in [("", False, False), ("U", True, False),
                                          ("L", False, True), ("UR", True, True)]],
    Case("the pose is in level units", preview("--pose", "0.8,0.4,0",
                                                level="two_levels/level2.level"), 0,
         files=fixture("two_levels"), check=ship_at_pose),
    Case("the camera turns the view", preview("--camera", "0,0,90"), 0, files=SCENE,
         check=view_turned),
    Case("the flight's path runs from the start to the wall",
         preview("--flight", "up.flight"), 0, files={**SCENE, "up.flight": "0 U\n1000 -\n4000 end\n"},
         check=path_from_start_to_wall),
    refused("a bad level", [], r"bad_level/level1\.level:5:", files=fixture("bad_level"),
            level="bad_level/level1.level"),
    refused("no such level", [], r"none\.level: no such file in /", level="none.level"),
    refused("no such ship model", ["--ship", "no.model"], r"no\.model"),
    refused("a bad flight", ["--flight", "bad.flight"], r"bad\.flight:2: .*10 ms",
            files={**SCENE, "bad.flight": "0 U\n15 -\n100 end\n"}),
    refused("an unknown key", ["--keys", "UX"], r"--keys"),
    refused("both spins", ["--keys", "LR"], r"--keys"),
    refused("two camera angles", ["--camera", "1,2"], r"camera"),
    refused("a pose of words", ["--pose", "a,b,c"], r"pose"),
    # Numbers that give no picture of the level: refused, not a black picture.
    refused("a camera angle nan", ["--camera", "nan,0,0"],
            r'^glidrax-level preview: --camera: expected a finite number, found "nan"$'),
    refused("a camera angle beyond a double", ["--camera", "1e400,0,0"],
            r'--camera: expected a finite number, found "1e400"$'),
    refused("a pose of nan", ["--pose", "nan,nan,nan"], r"--pose: expected a finite number"),
    refused("a pose at infinity in world units", ["--pose", "1e308,0,0"],
            r"--pose: the place is too far", files={
                **SCENE, "tiny/level1.level": "1e-300\n0 0\n0\ngate\n1 1 2 2\n",
                "tiny/ship.model": open(e2e.SHARED_SHIP, "rb").read()},
            level="tiny/level1.level"),
    Case("a folder that is not there", ["preview", "scene/level1.level", "-o",
                                        "no/such/dir.png"], 2, files=SCENE,
         err=[r"no/such/dir\.png: cannot be written: No such file or directory$"]),
    Case("no off-screen renderer", preview(), 3, files=SCENE,
         env={"__EGL_VENDOR_LIBRARY_FILENAMES": "/nonexistent.json"},
         err=[r"^glidrax-level preview: no off-screen picture: "]),
    # Under a memory limit the software renderer draws with the threads the
    # limit holds, or says in one line that it cannot start: never a crash,
    # a hang or a partial picture.
    *[Case(f"a memory limit of {mib} MiB, too low for the renderer", preview(), 3, files=SCENE,
           rlimit_as=mib << 20, left={"scene"}, lines=(r".", []),
           err=[rf"^glidrax-level preview: no off-screen picture: a memory limit of {mib} MiB is "
                r"too little for the software renderer, which needs \d+ MiB$"],
           check=lambda run: [] if len(run.err.splitlines()) == 1 else ["more than one line"])
      for mib in (200, 300)],
    *[Case(f"a memory limit of {mib} MiB", preview(), 0, files=SCENE, rlimit_as=mib << 20,
           left={"scene", "out.png"}, check=drawn(cones(False, False)))
      for mib in (400, 450, 550, 800, 1500)],
    Case("help", ["preview", "--help"], 0,
         out=[*[f"^ +{option}" for option in ("-o,--output", "--ship", "--camera", "--pose",
                                                "--keys", "--flight")],
              r"^  3  no off-screen renderer here$"]),
]

if __name__ == "__main__":
    main(CASES)
