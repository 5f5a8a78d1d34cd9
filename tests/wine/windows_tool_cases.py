#!/usr/bin/env python3
"""glidrax-level.exe under Wine, run by the tool cases' own runner: --help
lists the same commands as the Linux tool's; with no display to draw on,
preview says so in one line and exits 3; film, which has no encoder here,
says so in one line and exits 3.

Usage: GLIDRAX_TOOL_RUNNER=tests/wine/glidrax_wine.sh \\
       windows_tool_cases.py TOOL.exe LINUX_TOOL   (WINEPREFIX set)"""
import re
import subprocess
import sys

sys.path.insert(0, str(__import__("pathlib").Path(__file__).resolve().parents[1] / "tools"))
from tool_case import DATA, Case, main  # noqa: E402

LINUX_TOOL = sys.argv.pop(2) if len(sys.argv) > 2 else None
LEVEL = {"level1.level": (DATA / "level1.level").read_bytes(),
         "ship.model": (DATA / "ship.model").read_bytes()}


def commands(help_text):
    listed = help_text[help_text.find("Subcommands:"):] if "Subcommands:" in help_text else ""
    return re.findall(r"^  ([a-z]+) ", listed, re.MULTILINE)


def same_commands_as_linux(run):
    linux = subprocess.run([LINUX_TOOL, "--help"], capture_output=True, text=True, check=True,
                           timeout=60).stdout
    windows = commands(run.out.replace("\r", ""))
    return [] if windows and windows == commands(linux) else \
        [f"--help lists {windows} on Windows, {commands(linux)} on Linux"]


def one_line(run):
    lines = [line for line in run.err.replace("\r", "").splitlines() if line]
    return [] if len(lines) == 1 else [f"{len(lines)} lines on standard error: {lines}"]


CASES = [
    Case("help lists the Linux tool's commands", ["--help"], 0, check=same_commands_as_linux),
    # Every case runs with no DISPLAY: there is nothing to draw on.
    Case("with no display, preview says so and exits 3", ["preview", "level1.level", "-o", "l1.png"],
         3, files=LEVEL, left={"level1.level", "ship.model"}, check=one_line),
    Case("film has no encoder and says so", ["film", "level1.level", "-o", "l1.webp"], 3,
         files=LEVEL, left={"level1.level", "ship.model"}, err=[r"^glidrax-level film: "],
         check=one_line),
]

if __name__ == "__main__":
    main(CASES)
