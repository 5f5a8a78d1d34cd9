#!/usr/bin/env python3
"""glidrax-level preview against the game: the picture the tool draws off-screen
must be the game's own window picture under Xvfb and software Mesa, up to a
few pixels that differ a little.

Usage: preview_cases.py CASE ...   (--list names them)
GLIDRAX_GAME_CMD starts the game, GLIDRAX_LEVEL_TOOL is the glidrax-level program.
"""

import os
import subprocess

import e2e_harness as e2e
import pictures

# A few edge pixels of the tubes may come out a level or so apart: at most
# this many pixels may differ at all, and none by more than MAX_LEVELS.
MAX_DIFFERING = 50
MAX_LEVELS = 8


def crop(picture, box):
    left, top, width, height = box
    rows = [picture.rgb[((top + y) * picture.width + left) * 3:
                        ((top + y) * picture.width + left + width) * 3] for y in range(height)]
    return e2e.Picture(width, height, b"".join(rows))


def preview(session, *options):
    """The tool's picture of level1.level in the session's folder."""
    out = os.path.join(session.folder, "preview.png")
    # No DISPLAY: the tool needs no X server.
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    done = subprocess.run([os.environ["GLIDRAX_LEVEL_TOOL"], "preview", "level1.level", "-o", out,
                           *options], cwd=session.folder, env=env, capture_output=True,
                          timeout=30)
    e2e.check(done.returncode == 0, "preview failed (%d): %s" % (done.returncode,
                                                                  done.stderr.decode()))
    return pictures.read_picture(out)


def compare(session, game, tool, label):
    e2e.check((tool.width, tool.height) == (e2e.SIZE, e2e.SIZE),
              "the preview is %dx%d" % (tool.width, tool.height))
    differing, _, worst = pictures.compare(game, tool)
    print("  %s: %d pixels differ, by at most %d levels" % (label, differing, worst))
    if differing > MAX_DIFFERING or worst > MAX_LEVELS:
        tool.save_png(os.path.join(session.folder, "preview-%s.png" % label))
        game.save_png(os.path.join(session.folder, "game-%s.png" % label))
        raise e2e.CaseFailed("%s: %d pixels differ (at most %d allowed), by up to %d levels "
                             "(at most %d)" % (label, differing, MAX_DIFFERING, worst, MAX_LEVELS))


def game_picture(session):
    return crop(session.screenshot(), session.picture)


def case_preview_first_frame(session):
    """The level's first frame as the game shows it: tubes, spheres, lit faces."""
    session.start()
    session.find_window()
    e2e.first_frame(session)
    compare(session, game_picture(session), preview(session), "first-frame")


def case_preview_camera(session):
    """A view turned about all three axes: tubes seen aslant, the light fixed to the viewer."""
    session.start()
    session.find_window()
    e2e.first_frame(session)
    session.tool("xdotool", "key", "--delay", "20", *(["a"] * 6 + ["x"] * 3 + ["d"] * 5))
    tool = preview(session, "--camera", "30,-15,25")
    # The game draws the presses a frame at a time: give it a moment for the last.
    try:
        e2e.wait_for("the turned picture",
                     lambda: pictures.compare(game_picture(session), tool).differing <= MAX_DIFFERING, 5)
    except e2e.CaseFailed:
        pass  # compare says by how much
    compare(session, game_picture(session), tool, "camera")


CASES = {
    "preview_first_frame": (case_preview_first_frame, "scene"),
    "preview_camera": (case_preview_camera, "scene"),
}

if __name__ == "__main__":
    e2e.run(CASES)
