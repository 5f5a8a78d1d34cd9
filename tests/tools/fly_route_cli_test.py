#!/usr/bin/env python3
"""glidrax-level fly and route run as a designer runs them: exit codes and
the lines they print.

Usage: fly_route_cli_test.py GLIDRAX_LEVEL PROJECT_ROOT
"""
import os
import pathlib
import pty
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


def with_terminal(*args):
    """Runs the tool with standard error on a terminal of its own; its
    standard output and what reached the terminal."""
    terminal, tool_side = pty.openpty()
    done = subprocess.Popen([TOOL, *map(str, args)], stdout=subprocess.PIPE, stderr=tool_side)
    os.close(tool_side)
    seen = b""
    while True:
        try:
            chunk = os.read(terminal, 4096)
        except OSError:  # the tool has closed its side
            break
        if not chunk:
            break
        seen += chunk
    os.close(terminal)
    out = done.stdout.read().decode()
    done.wait(timeout=60)
    return out, seen.decode()


with tempfile.TemporaryDirectory() as scratch:
    scratch = pathlib.Path(scratch)
    walls = "".join(f"{x} 90 {x} 91\n" for x in range(-50, 951))
    (scratch / "crowded.level").write_text(f"100\n0 0\n1001\n{walls}gate\n-10 50 10 50\n")
    trace = scratch / "trace.csv"
    cases = [
        # The shipped flights arrive, as the campaign test finds.
        *[([("fly", DATA / f"level{n}.level", DATA / "flights" / f"level{n}.flight")], 0,
           r"^reached the gate at \d+ ms$", r"closest approach of the flown hull: [\d.]+ level units, hull probe \d+ "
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
        # A wall out of the range of numbers first hides nothing.
        ([("fly", FIXTURES / "far_first_wall.level", FIXTURES / "straight_up.flight", "--ship", SHIP)],
         1, r"^closest approach of the flown hull: 42\.80 level units, hull probe 4 to wall 2 at "
         r"\(-45\.00, -66\.80\), at 10 ms$"),
        # The route finder says why it cannot search, before it searches.
        ([("route", FIXTURES / "start_in_wall.level", "-o", scratch / "none.flight", "--ship", SHIP)],
         1, r"the ship touches wall 4 at its start, so it is put back there in every step "
         r"\(.*start_in_wall\.level:7\)$"),
        ([("route", FIXTURES / "tiny_scale.level", "-o", scratch / "none.flight", "--ship", SHIP)],
         1, r"the ship's 7 hull points lie beyond the range of numbers once divided by the level's "
         r"scale of [\d.e-]+: a scale that small cannot be flown$"),
        ([("route", scratch / "crowded.level", "-o", scratch / "none.flight", "--ship", SHIP)],
         1, r"the level has 1001 walls; the route finder takes at most 1000$"),
        *[([(command, "--help")], 0, r"Usage:") for command in ("fly", "route")],
    ]
    for args_list, code, *patterns in cases:
        for args in args_list:
            expect(args, code, *patterns)
    if (scratch / "none.flight").exists():
        failures.append("route wrote a flight although it found no route")

    # A flight written by route flies with fly, and keeps the comments of
    # the file it replaces but for the old route.
    written = scratch / "level5.flight"
    written.write_text("# Level 5: my notes.\n# route: stop 1 2, pass 3 4\n0 -\n10 end\n")
    # Its clearance is the planned path's, from the ship's centre, and says so.
    expect(("route", DATA / "level5.level", "-o", written), 0, r"^route of \d+ points",
           r"^planned clearance 9\.00 level units, from the ship's centre; its hull reaches 3\.00 "
           r"of that \(fly gives the flown hull's closest approach\)$", r"wrote ")
    text = written.read_text()
    if not text.startswith("# Level 5: my notes.\n") or "stop 1 2" in text or "# route: " not in text:
        failures.append(f"route did not keep the notes and replace the route:\n{text}")
    expect(("fly", DATA / "level5.level", written, "--trace", trace), 0, r"reached the gate")
    rows = trace.read_text().splitlines()
    if rows[0] != "ms,x,y,vx,vy,heading,spin,keys" or not rows[1].startswith("0,-50.000000,-62.000000,"):
        failures.append(f"trace starts {rows[:2]}")

    # On a terminal, the long commands say how far they are, on one line that
    # is wiped at the end; in a pipe they say nothing of it.
    for args, stage in [(("route", DATA / "level1.level", "-o", scratch / "p.flight"), "flying the planned path"),
                        (("fly", DATA / "level1.level", DATA / "flights" / "level1.flight"), "flying"),
                        (("rate", DATA / "level1.level", "--trials", "2"), "flying the trials")]:
        out, terminal = with_terminal(*args)
        line = f"\rglidrax-level {args[0]}: {stage} "
        if line not in terminal or not re.search(r"\r +\r$", terminal) or "glidrax-level" in out:
            failures.append(f"{args[0]} on a terminal: stdout {out!r}, terminal {terminal!r}")
        _, piped = run(*args)
        if f"glidrax-level {args[0]}: {stage}" in piped:
            failures.append(f"{args[0]} in a pipe shows its progress: {piped!r}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
