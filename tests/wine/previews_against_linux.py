#!/usr/bin/env python3
"""glidrax-level.exe preview under Wine against the Linux tool's picture of
the same level, for every shipped level: its first frame with thrust and a
spin held (the exhaust cones), the view turned, and its flight's path drawn
where the level has one. At most 1% of the pixels may differ, by at most 2
levels.

Usage: previews_against_linux.py PROJECT_ROOT LINUX_TOOL WINDOWS_TOOL_COMMAND...
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tools"))
from picture_difference import compare_pictures  # noqa: E402


def main(root, linux, windows):
    data = pathlib.Path(root).resolve() / "data"
    levels = sorted(data.glob("level*.level"), key=lambda p: (len(p.stem), p.stem))
    failures = []
    scratch = pathlib.Path(tempfile.mkdtemp(prefix="glidrax-previews-"))
    for level in levels:
        options = ["--keys", "UL", "--camera", "10,-15,5"]
        flight = data / "flights" / (level.stem + ".flight")
        if flight.exists():
            options += ["--flight", str(flight)]
        pictures = []
        for name, tool in (("windows", windows), ("linux", [linux])):
            out = scratch / f"{level.stem}-{name}.png"
            done = subprocess.run(tool + ["preview", str(level), "-o", str(out)] + options,
                                  capture_output=True, timeout=180)
            if done.returncode != 0:
                failures.append(f"{name} preview of {level.name}: exit {done.returncode}: "
                                f"{done.stderr.decode(errors='replace')}")
            pictures.append(out)
        if all(p.exists() for p in pictures):
            failures += compare_pictures(pictures[0], pictures[1], level.name)
    for failure in failures:
        print("FAIL " + failure)
    if failures:
        print(f"kept for inspection: {scratch}")
    else:
        shutil.rmtree(scratch)
        print(f"PASS {len(levels)} shipped levels drawn alike on Windows and Linux")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3:]))
