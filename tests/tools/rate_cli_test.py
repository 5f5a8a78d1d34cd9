#!/usr/bin/env python3
"""glidrax-level rate, route --along and route --pilot run as a designer runs
them: exit codes, the lines on standard error, the JSON form, the campaign
table, and the same answer for any thread count.

Usage: rate_cli_test.py GLIDRAX_LEVEL PROJECT_ROOT
"""
import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

TOOL = sys.argv[1]
DATA = pathlib.Path(sys.argv[2]) / "data"
failures = []


def run(*args):
    done = subprocess.run([TOOL, *map(str, args)], capture_output=True, text=True, timeout=120)
    return done.returncode, done.stdout, done.stderr


def expect(args, code, pattern=None):
    got, out, err = run(*args)
    name = " ".join(map(str, args))
    if got != code:
        failures.append(f"{name}: exit {got}, expected {code}\n{out}{err}")
    if pattern and not re.search(pattern, out + err, re.MULTILINE):
        failures.append(f"{name}: nothing matches {pattern!r} in\n{out}{err}")
    if args[0] == "rate":
        for line in err.splitlines():
            if not line.startswith("glidrax-level rate: "):
                failures.append(f"{name}: stderr line without the command's name: {line!r}")
    return out


def level_text(walls, start="0 0"):
    rows = "".join(f"{w}\n" for w in walls)
    return f"100\n{start}\n{len(walls)}\n{rows}gate\n-50 90 50 90\n"


with tempfile.TemporaryDirectory() as scratch:
    scratch = pathlib.Path(scratch)
    shutil.copy(DATA / "ship.model", scratch / "ship.model")
    many = scratch / "many.level"
    many.write_text(level_text(["90 90 95 95"] * 1001, "0 -80"))
    stuck = scratch / "stuck.level"
    stuck.write_text(level_text(["-95 -95 -95 95", "-10 -80 10 -80", "95 95 95 -95"], "0 -80"))
    level1 = DATA / "level1.level"

    for seed in ("-1", "18446744073709551616", "1x"):
        expect(("rate", level1, "--seed", seed), 2, r"^glidrax-level rate: --seed: expected")
    expect(("rate", level1, "--seed", "18446744073709551615", "--trials", "2"), 0)
    expect(("rate", level1, "--trials", "0"), 2, r"^glidrax-level rate: --trials")
    expect(("rate", level1, "--campaign", DATA), 2, r"either a level file or --campaign")
    expect(("rate", scratch / "none.level"), 2, r"none\.level")
    # The pilots take no level the route finder refuses, whichever route they fly.
    for args in (("rate", many), ("rate", many, "--route-from", DATA / "flights" / "level1.flight"),
                 ("route", many, "-o", scratch / "many.flight", "--pilot", "expert"),
                 ("route", many, "-o", scratch / "many.flight", "--along",
                  DATA / "flights" / "level1.flight")):
        expect(args, 1, r"1001 walls; the route finder takes at most 1000")
    expect(("rate", stuck), 1, r"stuck\.level:5: the ship touches wall 2 at the start")
    expect(("rate", "--help"), 0, r"Exit status: 0 when rated")

    # JSON: five rungs strongest first, a difficulty, the same for any thread count.
    outputs = [expect(("rate", DATA / "level2.level", "--trials", "6", "--format", "json",
                       "--threads", threads), 0) for threads in ("1", "3", "0")]
    if len(set(outputs)) != 1:
        failures.append("rate --format json differs between thread counts")
    try:
        rating = json.loads(outputs[0])
        names = [r["rung"] for r in rating["rungs"]]
        if names != ["expert", "practised", "casual", "beginner", "first-timer"]:
            failures.append(f"rungs in the wrong order: {names}")
        if not 1 <= rating["difficulty"]["number"] <= 6:
            failures.append(f"difficulty out of range: {rating['difficulty']}")
        for r in rating["rungs"]:
            low, high = r["interval"]
            if not 0 <= low <= r["rate"] <= high <= 1:
                failures.append(f"interval {r['interval']} does not hold rate {r['rate']}")
    except (ValueError, KeyError, TypeError) as error:
        failures.append(f"rate --format json: {error}\n{outputs[0]}")

    # A campaign of two levels: the table, the times to reach, the JSON form.
    pack = scratch / "pack"
    pack.mkdir()
    for name in ("ship.model", "level1.level", "level2.level"):
        shutil.copy(DATA / name, pack / name)
    expect(("rate", "--campaign", pack, "--trials", "6"), 0,
           r"expected time to reach each level(.|\n)*^end ")
    campaign = expect(("rate", "--campaign", pack, "--trials", "6", "--format", "json"), 0)
    try:
        levels = json.loads(campaign)["levels"]
        if [level["number"] for level in levels] != [1, 2]:
            failures.append(f"campaign levels: {campaign}")
        if levels[0]["reach_ms"]["expert"] != 0:
            failures.append(f"level 1 is reached at once: {levels[0]['reach_ms']}")
    except (ValueError, KeyError, TypeError) as error:
        failures.append(f"rate --campaign --format json: {error}\n{campaign}")
    expect(("rate", "--campaign", scratch / "empty"), 2, r"no level1\.level")

    # route --pilot keeps the rung's least gap; route --along flies a hand route.
    flight = scratch / "level7.flight"
    expect(("route", DATA / "level7.level", "-o", flight, "--pilot", "practised"), 0,
           r"flown by the practised pilot")
    out = expect(("fly", DATA / "level7.level", flight), 0, r"^reached the gate")
    gap = re.search(r"shortest gap (\d+) ms", out)
    if not gap or int(gap.group(1)) < 120:
        failures.append(f"the practised pilot's keys change closer than 120 ms:\n{out}")
    expect(("route", DATA / "level7.level", "-o", flight, "--along",
            DATA / "flights" / "level7.flight"), 0, r"^route of 3 points")
    expect(("fly", DATA / "level7.level", flight), 0, r"^reached the gate")
    expect(("route", DATA / "level7.level", "-o", flight, "--pilot", "pro"), 2)

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
