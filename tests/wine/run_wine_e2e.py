#!/usr/bin/env python3
"""The end-to-end cases of tests/e2e, run against glidrax.exe under Wine.

Usage: run_wine_e2e.py [--list] [CASE ...]   (no case: every case that applies)

GLIDRAX_GAME_CMD must start the game under Wine (tests/wine/glidrax_wine.sh
does). The cases are the Linux ones, unchanged, run with the settings WINE
passes to their runner: the window draws its own title bar and border and
OpenGL draws into the client area inside them, so picture positions are
taken from that area rather than from the whole 700 x 700 window; and the
caption's frame rate may go above 100. Two cases are the Windows
program's own: message_box, a failed start without a standard error, and
unicode_folders, the game started in folders named in other scripts.
"""

import os
import re
import shlex
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import run_e2e  # noqa: E402

# SIGTERM is the Linux layer's stand-in for a close request; a Windows
# program is not sent signals. (Wine turns the close request itself into
# SC_CLOSE, as Windows does for Alt+F4, so that case runs.)
# Without an X server Wine has no window to give, and SDL's driver choice
# is the Linux layer's own. The launcher's menu variable is the Linux
# layer's too: on Windows the box comes when there is no standard error
# (case_message_box below).
NOT_ON_WINDOWS = {"terminate", "no_display", "menu_error_box"}


def case_message_box(session):
    """With no standard error, a failed start shows its message in a box,
    never the game window, and ends with 255 once the box is dismissed."""
    os.remove(os.path.join(session.folder, "level1.level"))
    # Standard error closed, as for a program started from the desktop.
    command = ["sh", "-c", 'exec "$@" 2>&-', "sh"] + shlex.split(os.environ["GLIDRAX_GAME_CMD"])
    session.game = subprocess.Popen(command, cwd=session.folder, env=session.env,
                                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                    start_new_session=True)

    def message_box():
        run_e2e.check(session.game.poll() is None,
                      "the game ended (code %s) without a message box" % session.game.returncode)
        return session.tool("xdotool", "search", "--onlyvisible", "--name", "^Glidrax$",
                            check_result=False).split()

    box = run_e2e.wait_for("the message box", message_box, 20)[0].decode()
    shown = session.tool("xdotool", "search", "--onlyvisible", "--name", "^" + run_e2e.TITLE,
                         check_result=False)
    run_e2e.check(shown.strip() == b"", "the game window was shown")
    time.sleep(0.5)
    run_e2e.check(session.game.poll() is None, "the game did not wait for the box")
    session.tool("xdotool", "mousemove", "0", "0")
    session.tool("xdotool", "windowfocus", "--sync", box, check_result=False)
    session.key("key", "Return")
    code = session.wait_exit()
    run_e2e.check(code == 255, "exit code %s after the box, expected 255" % code)


# Folders named in three scripts, as a player's or designer's may be.
UNICODE_FOLDERS = ["Niveau é", "Уровни", "关卡 レベル"]
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")


def case_unicode_folders(session):
    """The game reads the folder it starts in, whatever its name: level 2
    shows its window from each folder, a missing level there is reported
    with the folder's name, and a broken one by its name and line."""
    home = session.folder
    try:
        for name in UNICODE_FOLDERS:
            session.folder = os.path.join(home, name)
            os.mkdir(session.folder)
            for entry in os.listdir(DATA):
                if entry == "ship.model" or entry.endswith(".level"):
                    shutil.copy(os.path.join(DATA, entry), session.folder)
            session.start("2")
            session.find_window(timeout=60)
            caption = session.caption()
            run_e2e.check(caption.startswith(run_e2e.TITLE), "%s: caption %r" % (name, caption))
            session.key("key", "Escape")
            code = session.wait_exit(timeout=30)
            run_e2e.check(code == 0, "%s: Escape ended with %s" % (name, code))

            # A missing level is looked for in the folder the game started in,
            # and the message names that folder in its own letters.
            os.rename(os.path.join(session.folder, "level1.level"),
                      os.path.join(session.folder, "kept.level"))
            session.start()
            code = session.wait_exit(timeout=60)
            error = session.stderr()
            run_e2e.check(code == 255 and "level1.level: no such file in " in error and
                          name in error, "%s: a missing level1.level ended with %s: %r"
                          % (name, code, error))

            with open(os.path.join(session.folder, "level1.level"), "w") as level:
                level.write("1\n0 0\n2\n0 0 1 1\n")
            session.start()
            code = session.wait_exit(timeout=60)
            error = session.stderr()
            run_e2e.check(code == 255 and re.search(r"level1\.level:\d+", error),
                          "%s: a broken level1.level ended with %s: %r" % (name, code, error))
    finally:
        session.folder = home


def client_area(session):
    """The X child window that Wine gives OpenGL, in screen coordinates."""
    tree = session.tool("xwininfo", "-children", "-id", session.window).decode()
    left, top = session.geometry()[:2]
    for line in tree.splitlines():
        # e.g.   0xa00015 (has no name): ()  694x675+3+22  +3+22
        found = re.search(r"^\s+0x[0-9a-f]+ .*\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s", line)
        if found:
            width, height, x, y = map(int, found.groups())
            return (left + x, top + y, width, height)
    raise run_e2e.CaseFailed("the game window has no client-area child window:\n" + tree)


# Wine's tick counter lags real time by up to about 10 ms, then catches up,
# so after a frame that slept the next one often finds its 10 ms already
# passed and does not sleep: at most one such frame per slept one.
WINE = run_e2e.Settings(picture_area=client_area, caption_fps_limit=200)

# The Linux cases that apply, and the Windows program's own: where a failed
# load's message goes without a standard error.
CASES = {name: case for name, case in run_e2e.CASES.items() if name not in NOT_ON_WINDOWS}
CASES["message_box"] = (case_message_box, "scene")
CASES["unicode_folders"] = (case_unicode_folders, None)

if __name__ == "__main__":
    run_e2e.run(CASES, WINE)
