#!/usr/bin/env python3
"""Wall-clock medians of glidrax-level's commands on every shipped level, each
run as a designer runs it: preview (one picture, context set-up included),
route, and rate with its 50 trials per rung.
Usage: level_tool_times.py GLIDRAX_LEVEL DATA_FOLDER [runs]"""
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

tool, data = sys.argv[1], pathlib.Path(sys.argv[2])
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5


def median_seconds(arguments):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run([tool, *arguments], check=True, stdout=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


levels = sorted(data.glob("level*.level"), key=lambda p: int(p.stem[5:]))
with tempfile.TemporaryDirectory() as scratch:
    print(f"medians of {runs} runs, seconds   preview     route      rate")
    for level in levels:
        out = pathlib.Path(scratch)
        row = [median_seconds(["preview", str(level), "-o", str(out / "p.png")]),
               median_seconds(["route", str(level), "-o", str(out / "r.flight")]),
               median_seconds(["rate", str(level)])]
        print(f"{level.name:<31}" + "".join(f"{t:10.3f}" for t in row))
