#!/usr/bin/env python3
"""A home of a test's own: HOME and the XDG folders in a fresh scratch folder,
so that what the programs under test and their libraries keep there (Mesa's
shader cache, Wine's menus and icons, a browser's profile) never lands in the
user's home, and two runs of the suite side by side never meet.

    scratch_home.py COMMAND...   # COMMAND in a fresh scratch folder, with a
                                 # home and TMPDIR there; "{scratch}" in an
                                 # argument names its current folder; removed
                                 # after a success, kept after a failure

The runners take a Scratch for each case: its folder, its home, and the
environment of a run there.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

# The variables a program looks up for the user's own folders.
_FOLDERS = {"HOME": "", "XDG_CONFIG_HOME": ".config", "XDG_CACHE_HOME": ".cache",
            "XDG_DATA_HOME": ".local/share", "XDG_STATE_HOME": ".local/state"}


def home_environment(folder, environment=None):
    """`environment` (this process's when None) with HOME and the XDG folders
    in `folder`, which is made if it is not there."""
    environment = dict(os.environ if environment is None else environment)
    for name, below in _FOLDERS.items():
        path = os.path.join(folder, below)
        os.makedirs(path, exist_ok=True)
        environment[name] = path
    # The runtime folder must be the user's alone (mode 0700).
    runtime = os.path.join(folder, ".runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    environment["XDG_RUNTIME_DIR"] = runtime
    return environment


class Scratch:
    """A fresh scratch folder of a case's own, `root`: in it `folder`, where
    the case works, `home` and `temp`; and the notes a failure's report adds."""

    def __init__(self, runner, name=""):
        self.name = name
        label = re.sub(r"[^A-Za-z0-9_.-]+", "-", name).strip("-")[:40]
        self.root = tempfile.mkdtemp(prefix="-".join(filter(None, ["glidrax", runner, label])) + "-")
        self.folder = os.path.join(self.root, "case")
        self.home = os.path.join(self.root, "home")
        self.temp = os.path.join(self.root, "tmp")
        for path in (self.folder, self.home, self.temp):
            os.mkdir(path)
        self.notes = []  # lines shown under a failure

    def environment(self, base=None, **settings):
        """`base` (this process's environment when None) with the home and
        the temporary folder in the scratch folder, and `settings` on top."""
        environment = home_environment(self.home, os.environ if base is None else base)
        environment["TMPDIR"] = self.temp
        environment.update(settings)
        return environment

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


def run_in_scratch(command):
    """Runs `command` in a fresh scratch folder of its own and answers its
    exit code. The folder is removed after a success and kept after a
    failure, with what the command's own cases kept in it."""
    scratch = Scratch("scratch")
    code = None
    try:
        command = [part.replace("{scratch}", scratch.folder) for part in command]
        code = subprocess.call(command, cwd=scratch.folder, env=scratch.environment())
        return code
    finally:
        if code == 0:
            scratch.remove()
        else:
            print("scratch_home.py: kept for inspection: %s" % scratch.root, file=sys.stderr)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: scratch_home.py COMMAND...")
    sys.exit(run_in_scratch(sys.argv[1:]))
