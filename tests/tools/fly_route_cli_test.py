#!/usr/bin/env python3
"""glidrax-level fly and route run as a designer runs them: exit codes and
the lines they print.

Usage: fly_route_cli_test.py GLIDRAX_LEVEL PROJECT_ROOT
"""
import pathlib
import re
import subprocess
import sys
import tempfile

TOOL = sys.argv[1]
ROOT = pathlib.Path(sys.argv[2])
DATA = ROOT / "data"
FIXTURES = ROOT / "tests" / "fixtures" / "pilot"
SHIP = str(DATA / "ship.model")
failures = []


def run(*args):
    done = subprocess.run([TOOL, *map(str, args)], capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout + done.stderr


def expect(args, code, *patterns):
    got, output = run(*args)
    if got != code:
        failures.append(f"{' '.join(map(str, args))}: exit {got}, expected {code}\n{output}")
    for pattern in patterns:
        if not re.search(pattern, output, re.MULTILINE):
            failures.append(f"{' '.join(map(str, args))}: no line matching {pattern!r} in\n{output}")
    return output


def shipped_levels():
    n = 1
    while (DATA / f"level{n}.level").exists():
        yield n
        n += 1


with tempfile.TemporaryDirectory() as scratch:
    scratch = pathlib.Path(scratch)
    trace = scratch / "trace.csv"
    cases = [
        # The shipped flights arrive, as the campaign test finds.
        *[([("fly", DATA / f"level{n}.level", DATA / "flights" / f"level{n}.flight")], 0,
           r"^reached the gate at \d+ ms$", r"closest approach: [\d.]+ level units, hull probe \d+ "
           r"to wall \d+ at \(-?[\d.]+, -?[\d.]+\), at \d+ ms", r"key changes: \d+, shortest gap \d+ ms")
          for n in shipped_levels()],
        ([("fly", FIXTURES / "wall_ahead.level", FIXTURES / "into_wall.flight", "--ship", SHIP)], 1,
         r"touched wall 2 at 10\d\d ms at \(0\.00, 1[67]\.\d\d\)"),
        ([("fly", FIXTURES / "wall_ahead.level", FIXTURES / "into_wall.flight", "--ship", SHIP,
           "--dt", "1000")], 1, r"passed through wall 2 at \d+ ms"),
        ([("fly", DATA / "level2.level", DATA / "flights" / "level1.flight")], 1,
         r"touched wall \d+|not at the gate by the end line at \d+ ms"),
        ([("fly", DATA / "level1.level", FIXTURES / "bad_line.flight")], 2,
         r"bad_line\.flight:2: time 15 is not on a 10 ms step"),
        ([("fly", scratch / "none.level", DATA / "flights" / "level1.flight")], 2,
         r"none\.level: no such file"),
        ([("fly", FIXTURES / "wall_ahead.level", FIXTURES / "into_wall.flight")], 2,
         r"ship\.model: no such file"),
        ([("route", FIXTURES / "gate_walled_off.level", "-o", scratch / "none.flight", "--ship", SHIP)],
         1, r"no route found for .*gate_walled_off\.level: no path"),
        ([("route", scratch / "none.level", "-o", scratch / "none.flight")], 2, r"no such file"),
        *[([(command, "--help")], 0, r"Usage:") for command in ("fly", "route")],
    ]
    for args_list, code, *patterns in cases:
        for args in args_list:
            expect(args, code, *patterns)
    if (scratch / "none.flight").exists():
        failures.append("route wrote a flight although it found no route")

    # A flight written by route flies with fly, and keeps the comments of
    # the file it replaces but for the old route.
    written = scratch / "level8.flight"
    written.write_text("# Level 8: my notes.\n# route: stop 1 2, pass 3 4\n0 -\n10 end\n")
    expect(("route", DATA / "level8.level", "-o", written), 0, r"^route of \d+ points", r"wrote ")
    text = written.read_text()
    if not text.startswith("# Level 8: my notes.\n") or "stop 1 2" in text or "# route: " not in text:
        failures.append(f"route did not keep the notes and replace the route:\n{text}")
    expect(("fly", DATA / "level8.level", written, "--trace", trace), 0, r"reached the gate")
    rows = trace.read_text().splitlines()
    if rows[0] != "ms,x,y,vx,vy,heading,spin,keys" or not rows[1].startswith("0,-50.000000,-62.000000,"):
        failures.append(f"trace starts {rows[:2]}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
