#!/usr/bin/env python3
"""A home of a test's own: HOME and the XDG folders in a fresh scratch folder,
so that what the programs under test and their libraries keep there (Mesa's
shader cache, Wine's menus and icons, a browser's profile) never lands in the
user's home, and two runs of the suite side by side never meet.

    scratch_home.py COMMAND...   # COMMAND in a fresh scratch folder, its
                                 # current folder and home; "{scratch}" in an
                                 # argument names the folder; removed after

The runners import home_environment(folder) for the environment of a run.
"""

import os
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


def run_in_scratch(command):
    """Runs `command` in a fresh scratch folder of its own and answers its exit code."""
    scratch = tempfile.mkdtemp(prefix="glidrax-scratch-")
    try:
        command = [part.replace("{scratch}", scratch) for part in command]
        environment = dict(home_environment(scratch), TMPDIR=scratch)
        return subprocess.call(command, cwd=scratch, env=environment)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: scratch_home.py COMMAND...")
    sys.exit(run_in_scratch(sys.argv[1:]))
