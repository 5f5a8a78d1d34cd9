#!/usr/bin/env python3
"""The installed game, as a player meets it, from a .deb unpacked into ROOT.

Usage: installed_game.py ROOT [--list] [CASE ...]   (no case: all of them)

Each case runs the package's own glidrax command (or its menu entry) from a
fresh folder on an X server of its own, through the end-to-end runner's
sessions, so nothing needs installing on the machine.
"""

import configparser
import os
import shlex
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import e2e_harness  # noqa: E402
from e2e_harness import BLACK, WHITE, YELLOW, check, wait_for_picture  # noqa: E402

ROOT = None  # from the command line


def command(*path):
    return os.path.join(ROOT, "usr", "games", *path)


def expect_caption(session):
    caption = session.caption()
    check(caption.startswith(e2e_harness.TITLE), "caption %r" % caption)


# The shipped level 1: a box of walls at x = +-0.45, its gate across y = 0.55.
CAMPAIGN_LEVEL1 = [((0.45, 0.0), YELLOW), ((-0.45, 0.0), YELLOW), ((0.0, 0.55), WHITE),
                   ((0.0, 0.0), BLACK), ((0.8, 0.0), BLACK)]
# The pack's only level: no walls, a gate across y = -0.3 just above the start.
PACK_LEVEL1 = [((0.0, -0.3), WHITE), ((0.45, 0.0), BLACK), ((-0.45, 0.0), BLACK),
               ((0.0, 0.55), BLACK)]


def expect_level(session, what, expected):
    wait_for_picture(session, what, lambda p: all(
        p.matches(*session.to_pixel(x, y), colour, 40) for (x, y), colour in expected))


def quit_with_escape(session):
    session.key("key", "Escape")
    code = session.wait_exit()
    check(code == 0, "Escape ended with %s" % code)


def case_campaign(session):
    """From an empty folder the command plays the shipped campaign's level 1."""
    os.environ["GLIDRAX_GAME_CMD"] = shlex.quote(command("glidrax"))
    session.start()
    session.find_window()
    expect_caption(session)
    expect_level(session, "the campaign's level 1", CAMPAIGN_LEVEL1)
    quit_with_escape(session)


def case_level_pack(session):
    """From a folder holding a one-level pack the command plays that level, and
    passing its gate ends the game with 0."""
    shutil.copy(e2e_harness.SHARED_SHIP, session.folder)
    shutil.copy(os.path.join(e2e_harness.FIXTURES, "two_levels", "level1.level"), session.folder)
    os.environ["GLIDRAX_GAME_CMD"] = shlex.quote(command("glidrax"))
    session.start()
    session.find_window()
    expect_level(session, "the pack's level", PACK_LEVEL1)
    e2e_harness.through_the_last_gate(session)


def start_from_menu(session):
    """Runs the desktop entry's Exec line as a menu runs it: field codes
    dropped, from the user's folder, on a PATH without the games folder (as
    root's is), so the command must be named by its installed path. The
    unpacked tree stands in for that path."""
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    applications = os.path.join(ROOT, "usr", "share", "applications")
    desktop_files = [name for name in os.listdir(applications) if name.endswith(".desktop")]
    check(len(desktop_files) == 1, "desktop entries: %s" % desktop_files)
    entry.read(os.path.join(applications, desktop_files[0]))
    exec_words = [word for word in shlex.split(entry["Desktop Entry"]["Exec"])
                  if not (len(word) == 2 and word.startswith("%"))]
    installed = "/usr/games/glidrax"
    check(exec_words[0] == installed, "Exec starts %r, not %s" % (exec_words[0], installed))
    check(entry["Desktop Entry"]["TryExec"] == installed,
          "TryExec is %r" % entry["Desktop Entry"]["TryExec"])
    session.env["PATH"] = "/usr/bin:/bin"
    session.env["HOME"] = session.folder
    os.environ["GLIDRAX_GAME_CMD"] = shlex.join([ROOT + exec_words[0]] + exec_words[1:])
    session.start()


def case_menu_entry(session):
    """The desktop entry starts the same game."""
    start_from_menu(session)
    session.find_window()
    expect_caption(session)
    expect_level(session, "the campaign's level 1", CAMPAIGN_LEVEL1)
    quit_with_escape(session)


def case_menu_entry_error_box(session):
    """Started from the menu in a folder whose level cannot be read, the game
    shows the line in a message box as well, and ends with 255 once it is
    closed."""
    shutil.copy(e2e_harness.SHARED_SHIP, session.folder)
    with open(os.path.join(session.folder, "level1.level"), "w") as level:
        level.write("1\n0 0\n1\n0.5 0.5 oops 0.5\ngate\n0 1 1 1\n")
    start_from_menu(session)
    e2e_harness.expect_error_box(
        session, r'level1\.level:4:9: expected a number \(wall 1, x2\), found "oops"')


def case_menu_refusal_box(session):
    """Started from the menu in a folder with a ship model and no levels, the
    command's own refusal is shown in a message box too, as the game's are."""
    shutil.copy(e2e_harness.SHARED_SHIP, session.folder)
    start_from_menu(session)
    e2e_harness.expect_error_box(session, r"glidrax: no level 1 in .* \(no level files\)")


def case_pack_without_ship(session):
    """A pack named by its folder plays, with the shipped ship when it has
    none of its own, and the command says so once."""
    pack = os.path.join(session.folder, "pack")
    os.mkdir(pack)
    with open(os.path.join(pack, "level1.level"), "w") as level:  # no walls; a gate far up
        level.write("100\n0 -50\n0\ngate\n-30 60 30 60\n")
    os.environ["GLIDRAX_GAME_CMD"] = shlex.join([command("glidrax"), pack])
    session.start()
    session.find_window()
    expect_level(session, "the pack's level",
                 [((0.0, 0.6), WHITE), ((0.45, 0.0), BLACK), ((-0.45, 0.0), BLACK)])
    quit_with_escape(session)
    check(session.stderr() == "glidrax: %s has no ship.model: flying the shipped ship\n"
          % os.path.realpath(pack), "unexpected output: %r" % session.stderr())


CASES = {
    "campaign": (case_campaign, None),
    "level_pack": (case_level_pack, None),
    "menu_entry": (case_menu_entry, None),
    "menu_entry_error_box": (case_menu_entry_error_box, None),
    "menu_refusal_box": (case_menu_refusal_box, None),
    "pack_without_ship": (case_pack_without_ship, None),
}


if __name__ == "__main__":
    (ROOT,), rest = e2e_harness.own_paths(1, __doc__)
    e2e_harness.run(CASES, arguments=rest, game=command("glidrax"))
