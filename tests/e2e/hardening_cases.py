#!/usr/bin/env python3
"""End-to-end cases that run the game long and hard, beside run_e2e.py's own.

Usage: hardening_cases.py [--list] [CASE ...], as run_e2e.py (GLIDRAX_GAME_CMD
names the game), with the harness's runner and helpers (e2e_harness.py). Cases:

  random_keys     the shipped levels under random presses and releases of the
                  arrows, F2, the camera letters and other keys, for
                  GLIDRAX_RANDOM_KEYS_SECONDS (default 20): the game keeps
                  running, the frame-rate caption keeps changing, the picture
                  is never all black, and Escape ends it with 0 and
                  nothing on standard error.
  several_levels  three gates passed with Up held, into a fourth level, then
                  Escape: exit code 0 and nothing on standard error (with the
                  game built under ASan: no error and no leak report).
  fifo_at_the_gate  level 2 is a FIFO: at level 1's gate the game ends at once
                  with 255 and one line naming it, never waiting for a writer.
"""

import glob
import os
import random
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_harness as e2e  # noqa: E402

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")

# Keys a restless player might hit: everything the game handles and a few it
# ignores (Escape left out: it ends the game).
HELD_KEYS = ["Left", "Up", "Right", "Down", "F2", "Shift_L", "space"]
TAPPED_KEYS = HELD_KEYS + ["a", "z", "s", "x", "d", "c", "A", "q", "m", "1", "Return", "Tab",
                           "BackSpace", "F1", "F5", "F10", "Home", "ctrl+a", "shift+d"]


# Channel values above 24 count as lit: well clear of black, whatever the driver's rounding.
LIT = bytes(0 if value <= 24 else 1 for value in range(256))


def lit_pixels(picture):
    """How many colour channels of the game window's pixels are lit."""
    width = e2e.SIZE * 3
    count = 0
    for y in range(e2e.SIZE):
        start = y * picture.width * 3
        count += picture.rgb[start:start + width].translate(LIT).count(1)
    return count


def check_alive(session, when):
    e2e.check(session.game.poll() is None, "the game ended (code %s) %s: %s"
              % (session.game.returncode, when, session.stderr()))


def case_random_keys(session):
    for path in glob.glob(os.path.join(DATA, "level*.level")) + [os.path.join(DATA, "ship.model")]:
        e2e.shutil.copy(path, session.folder)
    seconds = float(os.environ.get("GLIDRAX_RANDOM_KEYS_SECONDS", "20"))
    seed = int(os.environ.get("GLIDRAX_RANDOM_KEYS_SEED", str(int(time.time()))))
    print("  random_keys: %g s, seed %d" % (seconds, seed))
    rng = random.Random(seed)
    session.start()
    session.find_window()
    e2e.wait_for_picture(session, "the first frame", lambda p: lit_pixels(p) > 100)

    held = set()
    captions = set()
    shots = 0
    keys_sent = 0
    deadline = time.monotonic() + seconds
    next_check = time.monotonic() + 1
    checks = 0
    try:
        while time.monotonic() < deadline:
            if rng.random() < 0.5:
                key = rng.choice(HELD_KEYS)
                session.key("keyup" if key in held else "keydown", key)
                held.symmetric_difference_update({key})
            else:
                session.key("key", rng.choice(TAPPED_KEYS))
            keys_sent += 1
            time.sleep(rng.choice([0, 0.01, 0.05, 0.2]))
            if time.monotonic() >= next_check:
                next_check += 1
                checks += 1
                check_alive(session, "under random keys")
                captions.add(session.caption())
                if checks % 4 == 0:  # a picture every four seconds
                    shots += 1
                    picture = session.screenshot("random")
                    e2e.check(lit_pixels(picture) > 100, "an all-black frame under random keys")
    finally:
        for key in held:
            session.key("keyup", key)
    check_alive(session, "after the random keys")
    rates = sorted(captions)
    print("  %d keys sent, %d screenshots, captions seen: %d" % (keys_sent, shots, len(rates)))
    e2e.check(all(e2e.FPS_CAPTION.match(c) for c in rates if c != e2e.TITLE),
              "an unexpected caption among %s" % rates)
    fps = [float(e2e.FPS_CAPTION.match(c).group(1)) for c in rates if e2e.FPS_CAPTION.match(c)]
    limit = session.settings.caption_fps_limit
    e2e.check(len(fps) >= 2 and all(0 < f <= limit for f in fps),
              "the frame-rate caption did not keep updating: %s" % rates)
    picture = session.screenshot("last")
    e2e.check(lit_pixels(picture) > 100, "the last frame is all black")
    session.key("key", "Escape")
    code = session.wait_exit()
    e2e.check(code == 0, "Escape ended the game with %s: %s" % (code, session.stderr()))
    e2e.check(session.stderr() == "", "unexpected output: %r" % session.stderr()[-4000:])


def case_several_levels(session):
    session.start()
    session.find_window()
    session.key("keydown", "Up")
    # Only level 4 has the wall at x = -0.7.
    marker = session.to_pixel(-0.7, 0.0)
    try:
        e2e.wait_for_picture(session, "level 4",
                             lambda p: p.matches(*marker, e2e.YELLOW, 40), timeout=30)
    finally:
        session.key("keyup", "Up")
    check_alive(session, "in level 4")
    session.key("key", "Escape")
    code = session.wait_exit(timeout=30)
    e2e.check(code == 0, "Escape ended the game with %s" % code)
    e2e.check(session.stderr() == "", "unexpected output: %r" % session.stderr()[-4000:])


def case_fifo_at_the_gate(session):
    level2 = os.path.join(session.folder, "level2.level")
    os.remove(level2)
    os.mkfifo(level2)
    session.start()
    session.find_window()
    code = session.wait_exit_holding("Up", timeout=15)
    e2e.check(code == 255, "the FIFO at the gate gave exit code %s" % code)
    e2e.check(session.stderr() == "level2.level: is a FIFO, not a regular file\n",
              "unexpected output: %r" % session.stderr()[-4000:])


# name: (function, fixture folder or None)
CASES = {
    "random_keys": (case_random_keys, None),
    "several_levels": (case_several_levels, "several_levels"),
    "fifo_at_the_gate": (case_fifo_at_the_gate, "two_levels"),
}

if __name__ == "__main__":
    e2e.run(CASES)
