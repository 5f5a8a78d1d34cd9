#!/usr/bin/env python3
"""The Windows installer as a player runs it, under Wine, for every user and
then for the one who runs it: a silent install (/S) puts the programs, the
campaign and the documents in the install folder, a Start-menu entry for
the game whose working folder is that folder and one for the README, and an
Apps & features entry; the game started as the shortcut starts it shows its
window and caption and ends with 0 on Escape; a silent uninstall leaves
nothing of it in Program Files, the Start menu or the registry. /D= names the
install folder in either mode.

Usage: installer_game.py SETUP.exe PROJECT_ROOT [--list] [CASE ...]
(WINEPREFIX from wine_session_start)
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import e2e_harness  # noqa: E402
from e2e_harness import check  # noqa: E402
from shell_link import read_shell_link  # noqa: E402
from shipped_levels import shipped_level_names  # noqa: E402  (on the path e2e_harness put it on)

WINE_GAME = os.path.join(HERE, "..", "wine", "glidrax_wine.sh")
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Glidrax"
SETUP = ROOT = None  # from the command line


def shipped_files():
    levels = shipped_level_names(os.path.join(ROOT, "data"))
    return ["glidrax.exe", "glidrax-level.exe", "README.txt", "content-formats.txt", "ship.model",
            "Uninstall.exe"] + levels


def wine(session, *command, timeout=180):
    done = subprocess.run(["wine", *command], env=session.env, capture_output=True,
                          timeout=timeout)
    # The installer and the uninstaller hand work to helper processes: wait
    # until every program of the prefix has ended.
    subprocess.run(["wineserver", "-w"], env=session.env, timeout=timeout)
    return done


def registry(session, hive):
    done = wine(session, "reg", "query", hive + "\\" + UNINSTALL_KEY)
    return done.stdout.decode("utf-8", errors="replace") if done.returncode == 0 else None


def unix_path(windows_path):
    """C:\\... inside the prefix, as a path here."""
    drive, rest = windows_path.split(":", 1)
    check(drive.upper() == "C", "%s is not on drive C:" % windows_path)
    return os.path.join(os.environ["WINEPREFIX"], "drive_c", *rest.strip("\\").split("\\"))


def install_and_remove(session, mode, hive, install_dir, menu_dir, given=False):
    """One install for `mode` (/AllUsers or /CurrentUser), checked, then
    removed; `given`: into `install_dir`, named with /D=."""
    folder_switch = ["/D=" + install_dir] if given else []
    done = wine(session, SETUP, "/S", mode, *folder_switch)
    check(done.returncode == 0, "%s /S %s: exit %s" % (SETUP, mode, done.returncode))
    folder = unix_path(install_dir)
    missing = [name for name in shipped_files() if not os.path.isfile(os.path.join(folder, name))]
    check(not missing, "%s: the install lacks %s" % (mode, missing))

    menu = unix_path(menu_dir)
    game_link = read_shell_link(open(os.path.join(menu, "Glidrax.lnk"), "rb").read())
    readme_link = read_shell_link(open(os.path.join(menu, "Glidrax README.lnk"), "rb").read())
    game = install_dir + "\\glidrax.exe"
    check((game_link["target"] or "").lower() == game.lower(),
          "%s: the game's shortcut starts %r, not %r" % (mode, game_link["target"], game))
    check((game_link["working_dir"] or "").lower() == install_dir.lower(),
          "%s: the game's shortcut starts in %r, not the campaign's folder %r"
          % (mode, game_link["working_dir"], install_dir))
    check((readme_link["target"] or "").lower().endswith("\\readme.txt"),
          "%s: the README's shortcut opens %r" % (mode, readme_link["target"]))

    entry = registry(session, hive)
    check(entry and "DisplayName" in entry and "Glidrax" in entry and "Uninstall.exe" in entry,
          "%s: no Apps & features entry under %s: %r" % (mode, hive, entry))
    print("  %s: installed to %s (%d files), Start menu %s, Apps & features under %s"
          % (mode, install_dir, len(os.listdir(folder)), menu_dir, hive))

    # The game as the shortcut starts it: its target, in its working folder.
    os.environ["GLIDRAX_GAME_CMD"] = " ".join([WINE_GAME, '"%s"' % game_link["target"],
                                              game_link["arguments"]]).strip()
    home = session.folder
    session.folder = unix_path(game_link["working_dir"])
    try:
        session.start()
        session.find_window(timeout=60)
        caption = session.caption()
        check(caption.startswith(e2e_harness.TITLE), "%s: caption %r" % (mode, caption))
        session.key("key", "Escape")
        code = session.wait_exit(timeout=30)
        check(code == 0, "%s: Escape ended with %s" % (mode, code))
    finally:
        session.folder = home

    done = wine(session, install_dir + "\\Uninstall.exe", "/S", mode)
    check(done.returncode == 0, "%s: the uninstaller exited %s" % (mode, done.returncode))
    check(not os.path.exists(folder), "%s: left %s: %s" % (mode, folder, os.listdir(folder)
                                                            if os.path.isdir(folder) else ""))
    check(not os.path.exists(menu), "%s: left the Start-menu folder %s" % (mode, menu))
    check(registry(session, hive) is None, "%s: left its Apps & features entry" % mode)


def user_folder(session, variable):
    done = wine(session, "cmd", "/c", "echo", "%" + variable + "%")
    return done.stdout.decode("utf-8", errors="replace").strip()


def case_installer(session):
    print("  installer: %s, %d bytes" % (os.path.basename(SETUP), os.path.getsize(SETUP)))
    start_menu = r"\Microsoft\Windows\Start Menu\Programs\Glidrax"
    install_and_remove(session, "/AllUsers", "HKLM", user_folder(session, "ProgramW6432") +
                       "\\Glidrax", user_folder(session, "ProgramData") + start_menu)
    install_and_remove(session, "/CurrentUser", "HKCU", user_folder(session, "LOCALAPPDATA") +
                       "\\Programs\\Glidrax", user_folder(session, "APPDATA") + start_menu)
    # A folder named with /D=, the installer's standard switch, in both modes.
    install_and_remove(session, "/CurrentUser", "HKCU", r"C:\Games\Glidrax",
                       user_folder(session, "APPDATA") + start_menu, given=True)
    install_and_remove(session, "/AllUsers", "HKLM", r"C:\Games\GlidraxForAll",
                       user_folder(session, "ProgramData") + start_menu, given=True)


if __name__ == "__main__":
    (SETUP, ROOT), rest = e2e_harness.own_paths(2, __doc__)
    e2e_harness.run({"installer": (case_installer, None)}, arguments=rest, game=WINE_GAME)
