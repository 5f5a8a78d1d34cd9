#!/usr/bin/env python3
"""The Windows zip as a player gets it: unpacked into a temporary folder, it
holds the programs, the shipped files beside them, and README.txt and the
level and ship formats as CR LF text; there,
under Wine, glidrax-level.exe answers --help, and glidrax.exe shows its
window with the caption and ends with 0 on Escape.

Usage: unpacked_zip_game.py ZIP [--list] [CASE ...]   (WINEPREFIX from wine_session_start)
"""

import os
import shlex
import subprocess
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import e2e_harness  # noqa: E402
from e2e_harness import check  # noqa: E402
from shipped_levels import shipped_level_names  # noqa: E402  (on the path e2e_harness put it on)

WINE_GAME = os.path.join(HERE, "..", "wine", "glidrax_wine.sh")
ZIP = None  # from the command line
SHIPPED = ["glidrax.exe", "glidrax-level.exe", "README.txt", "content-formats.txt", "ship.model"] + \
    shipped_level_names()
# Opened by a double-click in a Windows editor: CR LF line endings.
WINDOWS_TEXT = ["README.txt", "content-formats.txt"]


def unpack(archive, folder):
    """Unpacks the zip's one top folder into folder: where a player would run it."""
    with zipfile.ZipFile(archive) as contents:
        names = contents.namelist()
        tops = {name.split("/")[0] for name in names}
        check(len(tops) == 1, "the zip has more than one top folder: %s" % sorted(tops))
        top = tops.pop() + "/"
        for name in names:
            if name != top:
                with open(os.path.join(folder, name[len(top):]), "wb") as out:
                    out.write(contents.read(name))
    missing = [name for name in SHIPPED if not os.path.isfile(os.path.join(folder, name))]
    check(not missing, "the zip lacks %s" % missing)
    for name in WINDOWS_TEXT:
        with open(os.path.join(folder, name), "rb") as text:
            lines = text.read().split(b"\n")
        bare = [n for n, line in enumerate(lines[:-1], 1) if not line.endswith(b"\r")]
        check(not bare and lines[-1] == b"", "%s: lines %s end without CR LF" % (name, bare[:5]))


def case_unpacked_zip(session):
    unpack(ZIP, session.folder)
    tool = subprocess.run([WINE_GAME, os.path.join(session.folder, "glidrax-level.exe"), "--help"],
                          cwd=session.folder, env=session.env, capture_output=True, timeout=120)
    check(tool.returncode == 0 and b"glidrax-level" in tool.stdout,
          "glidrax-level.exe --help: exit %s, %r" % (tool.returncode, tool.stdout))

    os.environ["GLIDRAX_GAME_CMD"] = shlex.join([WINE_GAME,
                                                 os.path.join(session.folder, "glidrax.exe")])
    session.start()
    session.find_window(timeout=60)
    caption = session.caption()
    check(caption.startswith(e2e_harness.TITLE), "caption %r" % caption)
    session.key("key", "Escape")
    code = session.wait_exit(timeout=30)
    check(code == 0, "Escape ended with %s" % code)


if __name__ == "__main__":
    (ZIP,), rest = e2e_harness.own_paths(1, __doc__)
    e2e_harness.run({"unpacked_zip": (case_unpacked_zip, None)}, arguments=rest, game=WINE_GAME)
