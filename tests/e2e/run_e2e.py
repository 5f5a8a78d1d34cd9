#!/usr/bin/env python3
"""The game's end-to-end cases on Linux: the window, the scene, the keys, the
levels, the failed starts and the ways the game ends.

Usage: run_e2e.py [--list] [CASE ...]   (no case: all of them, one after another)
with GLIDRAX_GAME_CMD set to the command that starts the game; the harness
(e2e_harness.py) says how each case runs.
"""

import os
import re
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_harness import *  # noqa: E402,F401,F403  (the cases are written in its words)

START = (0, -0.5)  # the scene fixture's start point


# The cases.

def case_window(session):
    """Window size, place and caption, then the frame-rate caption."""
    session.start()
    started = time.monotonic()
    session.find_window()
    check(session.geometry() == (0, 0, SIZE, SIZE),
          "window geometry %s, expected (0, 0, %d, %d)" % (session.geometry(), SIZE, SIZE))
    caption = session.caption()
    if time.monotonic() - started < 0.9:
        check(caption == TITLE, "initial caption %r" % caption)
    caption = wait_for("the frame-rate caption", lambda: FPS_CAPTION.match(session.caption()) and
                       session.caption(), 5)
    fps = float(FPS_CAPTION.match(caption).group(1))
    check(0 < fps <= session.settings.caption_fps_limit, "caption rate %s out of range" % fps)
    session.key("key", "Escape")
    check(session.wait_exit() == 0, "Escape ended with %s" % session.game.returncode)


def case_scene(session):
    """Background, wall, gate, markers and the ship's faces as the driver lights them."""
    session.start()
    session.find_window()
    picture = first_frame(session)
    expectations = [
        ("background", (0.0, 0.8), BLACK),
        ("background", (-0.9, -0.9), BLACK),
        ("yellow wall", (0.4, 0.3), YELLOW),
        ("yellow wall", (-0.5, 0.3), YELLOW),
        ("white gate", (0.9, 0.1), WHITE),
        ("blue marker", (0.9, -0.3), BLUE),
        ("blue marker", (0.9, 0.3), BLUE),
        ("face with a unit normal towards the viewer", (-0.085, -0.5), lit(FACE, 1)),
        ("face with a normal of length 0.5", (0.085, -0.5), lit(FACE, 0.5)),
        ("face whose normal points away", (0.0, -0.39), lit(FACE, -1)),
        ("no main cone without thrust", (0.0, -0.68), BLACK),
    ]
    for what, (x, y), colour in expectations:
        px, py = session.to_pixel(x, y)
        # A tube's five facets are lit unevenly: the one facing the viewer
        # of the upright gate shows about 0.9 of white.
        tolerance = 40 if what == "white gate" else 24
        check(picture.matches(px, py, colour, tolerance),
              "%s: pixel (%d, %d) is %s, expected about %s"
              % (what, px, py, picture.at(px, py), colour))


def cone_pixels(picture, colour, box):
    return len(picture.pixels_like(colour, box, tolerance=90))


def case_cones(session):
    """The main cone only while Up is held; the side cone on the side of the turn."""
    session.start()
    session.find_window()
    first_frame(session)
    cx, cy = session.to_pixel(*START)
    around = (cx - 120, cy - 120, cx + 120, cy + 120)
    below = (cx - 30, cy + 30, cx + 30, cy + 90)  # behind the ship: the main cone
    left = (cx - 110, cy - 40, cx - 45, cy + 40)
    right = (cx + 45, cy - 40, cx + 110, cy + 40)
    green, magenta = (0, 190, 0), (230, 0, 230)

    # A turning ship soon carries its cone round, so each cone is judged in the
    # first picture that shows it, a few degrees into the turn at most.
    session.key("keydown", "Up")
    picture = wait_for_picture(session, "the main cone",
                               lambda p: cone_pixels(p, green, around) > 50)
    check(cone_pixels(picture, green, below) > 50, "the main cone is not behind the ship")
    check(cone_pixels(picture, magenta, around) == 0, "a side cone while only Up is held")
    session.key("keyup", "Up")
    wait_for_picture(session, "the main cone to go", lambda p: cone_pixels(p, green, around) == 0)
    session.key("key", "F2")

    for key, side, other in (("Left", left, right), ("Right", right, left)):
        session.key("keydown", key)
        picture = wait_for_picture(session, "the side cone for " + key,
                                   lambda p: cone_pixels(p, magenta, around) > 30)
        check(cone_pixels(picture, magenta, side) > 30 and cone_pixels(picture, magenta, other) == 0,
              "the side cone for %s is not on its side" % key)
        check(cone_pixels(picture, green, around) == 0, "a main cone while turning")
        session.key("keyup", key)
        wait_for_picture(session, "the side cone to go for " + key,
                         lambda p: cone_pixels(p, magenta, around) == 0)
        session.key("key", "F2")


def case_flight(session):
    """Thrust moves the ship; F2 and a wall put it back at the start."""
    session.start()
    session.find_window()
    first_frame(session)
    start = session.to_pixel(*START)
    face_box = (start[0] - 60, 0, start[0] + 60, SIZE)  # the ship flies straight up

    def centre(picture):
        return ship_centre(picture, lit(FACE, 1), face_box)

    def near(point, target, distance=4):
        return point is not None and abs(point[0] - target[0]) + abs(point[1] - target[1]) < distance

    at_start = centre(session.screenshot("start"))
    check(at_start is not None, "the ship's face is not on screen")
    check(abs(at_start[1] - start[1]) < 6, "the ship is not at the start: %s" % (at_start,))

    session.key("keydown", "Up")
    time.sleep(0.6)
    session.key("keyup", "Up")
    moved = wait_for_picture(session, "the ship to move up",
                             lambda p: centre(p) and centre(p)[1] < at_start[1] - 15)
    check(abs(centre(moved)[0] - at_start[0]) < 3, "thrust moved the ship sideways")
    session.key("key", "F2")
    back = wait_for_picture(session, "F2 to put the ship back", lambda p: near(centre(p), at_start))
    # At rest: it stays there.
    time.sleep(0.3)
    check(near(centre(session.screenshot("at-rest")), centre(back)), "the ship moves after F2")

    # Coast into the wall above: the touch puts it back at the start, at rest.
    session.key("keydown", "Up")
    time.sleep(0.8)
    session.key("keyup", "Up")
    wait_for_picture(session, "the ship to coast up",
                     lambda p: centre(p) and centre(p)[1] < at_start[1] - 60, timeout=5)
    wait_for_picture(session, "the wall to send the ship back",
                     lambda p: near(centre(p), at_start), timeout=8)
    time.sleep(0.3)
    check(near(centre(session.screenshot("after-wall")), at_start),
          "the ship is not at rest after the wall")


def case_camera(session):
    """Eighteen presses of d turn the picture a quarter turn about the view axis."""
    session.start()
    session.find_window()
    first_frame(session)
    session.tool("xdotool", "key", "--delay", "20", *(["d"] * 18))
    # (x, y) turned by +90 degrees about z is (-y, x).
    wall_now = session.to_pixel(-0.3, 0.4)
    picture = wait_for_picture(session, "the turned picture",
                               lambda p: p.matches(*wall_now, YELLOW, 40))
    for what, (x, y), colour in [("old wall place", (0.4, 0.3), BLACK),
                                 ("turned gate", (0.0, 0.9), WHITE),
                                 ("turned marker", (-0.3, 0.9), BLUE),
                                 ("turned ship face", (0.5, -0.085), lit(FACE, 1))]:
        px, py = session.to_pixel(x, y)
        check(picture.matches(px, py, colour, 30),
              "%s: pixel (%d, %d) is %s, expected about %s"
              % (what, px, py, picture.at(px, py), colour))


def case_levels(session):
    """The gate loads the next level; after the last one the game ends with 0."""
    session.start()
    session.find_window()
    level2_wall = session.to_pixel(-0.7, 0.0)
    level1_gate = session.to_pixel(0.0, -0.3)
    wait_for_picture(session, "level 1", lambda p: p.matches(*level1_gate, WHITE, 40))
    session.key("keydown", "Up")
    try:
        picture = wait_for_picture(session, "level 2",
                                   lambda p: p.matches(*level2_wall, YELLOW, 40), timeout=5)
    finally:
        session.key("keyup", "Up")
    # Level 2 has scale 2: the ship's face is half as wide, at the new start.
    check(picture.matches(*session.to_pixel(-0.0425, -0.5), lit(FACE, 1), 30, reach=2),
          "the half-size ship is not at level 2's start")
    check(picture.matches(*session.to_pixel(0.0, 0.2), WHITE, 40), "level 2's gate is not drawn")
    check(session.game.poll() is None, "the game ended in level 2")
    through_the_last_gate(session)


def case_level_argument(session):
    """A level number on the command line starts there."""
    session.start("2")
    session.find_window()
    wait_for_picture(session, "level 2 first",
                     lambda p: p.matches(*session.to_pixel(-0.7, 0.0), YELLOW, 40))


def expect_failed_start(session, arguments, file_pattern):
    session.start(*arguments)
    # The load fails inside window creation: the window is never shown.
    deadline = time.monotonic() + 10
    while session.game.poll() is None and time.monotonic() < deadline:
        shown = session.tool("xdotool", "search", "--onlyvisible", "--name", "^" + TITLE,
                             check_result=False)
        check(shown.strip() == b"", "the window was shown although the load failed")
        time.sleep(0.02)
    code = session.wait_exit()
    check(code == 255, "exit code %s, expected 255" % code)
    error = session.stderr()
    check(re.search(file_pattern, error, re.M), "message %r does not name %s" % (error, file_pattern))


def case_missing_level(session):
    """No first level file: a message naming it and the folder it was looked
    for in (by its last name, which Wine spells the same), exit code 255."""
    os.remove(os.path.join(session.folder, "level1.level"))
    expect_failed_start(session, [], r"^level1\.level: no such file in .*%s$"
                        % re.escape(os.path.basename(session.folder)))


def case_missing_negative_level(session):
    """Level -1 without its file: the name keeps the minus sign."""
    expect_failed_start(session, ["-1"], r"level-1\.level")


def case_malformed_level(session):
    """A malformed wall row: the file, line and column in the message, exit code 255."""
    expect_failed_start(session, [], r"level1\.level:5:6: expected a number \(wall 2, y1\)")


def case_missing_ship(session):
    """A level without the ship model: the message names it, exit code 255."""
    os.remove(os.path.join(session.folder, "ship.model"))
    expect_failed_start(session, [], r"ship\.model")


def case_menu_error_box(session):
    """Started from the menu (the launcher sets GLIDRAX_FROM_MENU=1), a file
    that cannot be read is also shown in a message box: the game waits on it,
    the box shows the whole line, and closing it ends the game with 255."""
    os.remove(os.path.join(session.folder, "level1.level"))
    session.env["GLIDRAX_FROM_MENU"] = "1"
    session.start()
    expect_error_box(session, r"level1\.level: no such file in .*")


def running_game(session):
    session.start()
    session.find_window()
    first_frame(session)


def case_escape(session):
    """Escape closes the window and the game ends with 0."""
    running_game(session)
    session.key("key", "Escape")
    check(session.wait_exit() == 0, "exit code %s after Escape" % session.game.returncode)


def case_close_request(session):
    """The window manager's close request ends the game with 0."""
    running_game(session)
    session.send_close_request()
    check(session.wait_exit() == 0, "exit code %s after a close request" % session.game.returncode)


def case_terminate(session):
    """SIGTERM counts as a close request: exit code 0."""
    running_game(session)
    session.game.send_signal(signal.SIGTERM)
    check(session.wait_exit() == 0, "exit code %s after SIGTERM" % session.game.returncode)


def case_no_display(session):
    """No display and no driver chosen: one line and exit code 1, never an
    unseen game."""
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"):
        session.env.pop(name, None)
    session.start()
    code = session.wait_exit()
    check(code == 1, "exit code %s, expected 1" % code)
    error = session.stderr()
    # One line only: nothing from a video driver probed on the way.
    check(error == "glidrax: no display to open a window on "
                   "(DISPLAY and WAYLAND_DISPLAY are not set)\n", "message %r" % error)


# name: (function, fixture folder or None)
CASES = {
    "window": (case_window, "scene"),
    "scene": (case_scene, "scene"),
    "cones": (case_cones, "scene"),
    "flight": (case_flight, "scene"),
    "camera": (case_camera, "scene"),
    "levels": (case_levels, "two_levels"),
    "level_argument": (case_level_argument, "two_levels"),
    "missing_level": (case_missing_level, "scene"),
    "missing_negative_level": (case_missing_negative_level, "scene"),
    "malformed_level": (case_malformed_level, "bad_level"),
    "missing_ship": (case_missing_ship, "scene"),
    "escape": (case_escape, "scene"),
    "close_request": (case_close_request, "scene"),
    "terminate": (case_terminate, "scene"),
    "no_display": (case_no_display, "scene"),
    "menu_error_box": (case_menu_error_box, "scene"),
}



if __name__ == "__main__":
    run(CASES)
