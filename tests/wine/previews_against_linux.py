#!/usr/bin/env python3
"""glidrax-level.exe preview under Wine against the Linux tool's picture of
the same level, for every shipped level: its first frame with thrust and a
spin held (the exhaust cones), the view turned, and its flight's path drawn
where the level has one. At most 1% of the pixels may differ, by at most 2
levels.

Usage: previews_against_linux.py PROJECT_ROOT LINUX_TOOL WINDOWS_TOOL_COMMAND...
"""
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tools"))
sys.path.insert(0, str(HERE.parent / "support"))
import case_runner  # noqa: E402
from picture_difference import compare_pictures  # noqa: E402


def drawn_alike(level, data, linux, windows, scratch):
    """One level's preview by both tools, in the case's own folder."""
    options = ["--keys", "UL", "--camera", "10,-15,5"]
    flight = data / "flights" / (level.stem + ".flight")
    if flight.exists():
        options += ["--flight", str(flight)]
    failures, pictures = [], []
    for name, tool in (("windows", windows), ("linux", [linux])):
        out = pathlib.Path(scratch.folder) / f"{level.stem}-{name}.png"
        done = subprocess.run(tool + ["preview", str(level), "-o", str(out)] + options,
                              capture_output=True, timeout=180, env=scratch.environment())
        if done.returncode != 0:
            failures.append(f"{name} preview of {level.name}: exit {done.returncode}: "
                            f"{done.stderr.decode(errors='replace')}")
        pictures.append(out)
    if all(p.exists() for p in pictures):
        failures += compare_pictures(pictures[0], pictures[1], level.name)
    return failures


def main(root, linux, windows):
    data = pathlib.Path(root).resolve() / "data"
    levels = sorted(data.glob("level*.level"), key=lambda p: (len(p.stem), p.stem))
    case_runner.main([(level.stem, level) for level in levels],
                     lambda name, level, scratch: drawn_alike(level, data, linux, windows, scratch),
                     [], runner="previews")


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
