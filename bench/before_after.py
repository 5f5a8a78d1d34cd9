#!/usr/bin/env python3
"""What the flight step, the widest route, fly and rate cost in two builds of
the same benchmarks, run by turns in one sitting so that the ratios share the
machine's state: medians of RUNS, and each ratio before / after.

Usage: before_after.py BEFORE_BUILD AFTER_BUILD DATA_FOLDER [RUNS]

Both build folders hold tools/glidrax-level and bench/{flight,route,fly}_bench.
Also: rate's time on every processor against its limit, its time on one
thread divided by the processors (the after build), and a campaign of 30
levels (DATA's levels over and over) at 200 trials a rung."""
import json
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

before, after = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
data = pathlib.Path(sys.argv[3])
runs = int(sys.argv[4]) if len(sys.argv) > 4 else 5
cores = os.cpu_count() or 1


def seconds(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def benchmark_seconds(binary, pattern):
    """Real time in seconds of each benchmark matching `pattern`, by name."""
    out = subprocess.run([str(binary), f"--benchmark_filter={pattern}",
                          "--benchmark_format=json"], check=True, capture_output=True,
                         text=True).stdout
    units = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    return {b["name"]: b["real_time"] * units[b["time_unit"]]
            for b in json.loads(out)["benchmarks"]}


def by_turns(measure):
    """measure(build) -> {name: seconds}, by turns; medians per build."""
    times = {before: {}, after: {}}
    for _ in range(runs):
        for build in (before, after):
            for name, value in measure(build).items():
                times[build].setdefault(name, []).append(value)
    return {name: (statistics.median(times[before][name]), statistics.median(times[after][name]))
            for name in times[after]}


def show(rows, unit, scale):
    for name, (was, now) in rows.items():
        print(f"  {name:<44} {was * scale:12.3f} {now * scale:12.3f} {unit:<3} {was / now:7.2f}x")


tool = "tools/glidrax-level"
level9 = str(data / "level9.level")
print(f"medians of {runs} runs by turns, on {cores} processors (load {os.getloadavg()[0]:.1f})")
print(f"  {'':<44} {'before':>12} {'after':>12}     {'ratio':>7}")

print("the flight step on shipped levels, ship at rest at the start")
show(by_turns(lambda b: benchmark_seconds(b / "bench/flight_bench", "StepShippedLevel")),
     "ns", 1e9)
print("the widest route of a 1000-wall maze")
show(by_turns(lambda b: benchmark_seconds(b / "bench/route_bench", "widestRouteMaze")), "ms", 1e3)
print("fly: 50 steps beside 200,000 walls bunched in a band")
show(by_turns(lambda b: benchmark_seconds(b / "bench/fly_bench", "flyBesideABand")), "ms", 1e3)

with tempfile.TemporaryDirectory() as scratch:
    thirty = pathlib.Path(scratch)
    levels = sorted(data.glob("level*.level"), key=lambda p: int(p.stem[5:]))
    for n in range(1, 31):
        shutil.copy(levels[(n - 1) % len(levels)], thirty / f"level{n}.level")
    shutil.copy(data / "ship.model", thirty / "ship.model")

    print("glidrax-level rate")
    rows = by_turns(lambda b: {
        "rate level9, one thread": seconds([b / tool, "rate", level9, "--threads", "1"]),
        "rate level9, every processor": seconds([b / tool, "rate", level9]),
        f"rate --campaign ({len(levels)} levels)": seconds([b / tool, "rate", "--campaign",
                                                            str(data)]),
        "rate --campaign, 30 levels, --trials 200": seconds(
            [b / tool, "rate", "--campaign", str(thirty), "--trials", "200"]),
    })
    show(rows, "s", 1)
    one, every = rows["rate level9, one thread"][1], rows["rate level9, every processor"][1]
    print(f"rate level9 (after): {every:.3f} s on every processor against a limit of "
          f"{one / cores:.3f} s (one thread's {one:.3f} s / {cores}): {every / (one / cores):.2f}x")
