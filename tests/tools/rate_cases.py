#!/usr/bin/env python3
"""glidrax-level rate, and route's --along and --pilot, as a designer runs
them: the ladder's table and JSON form, the campaign table, the same answer
for any thread count, the levels no pilot takes and the seeds refused, and
proof flights that keep a person's rhythm.

Usage: rate_cases.py GLIDRAX_LEVEL"""
import json
import os
import re
import subprocess

from tool_case import DATA, SHIP_MODEL, Case, main

LEVEL2 = DATA / "level2.level"
LEVEL7 = DATA / "level7.level"  # a corridor with two stops
FLIGHT1 = DATA / "flights" / "level1.flight"
RUNGS = ["expert", "practised", "casual", "beginner", "first-timer"]


def level_text(walls, start="0 -80"):
    rows = "".join(f"{w}\n" for w in walls)
    return f"100\n{start}\n{len(walls)}\n{rows}gate\n-50 90 50 90\n"


MANY_WALLS = {"many.level": level_text(["90 90 95 95"] * 1001), "ship.model": SHIP_MODEL}
# Wall 2, on the level file's line 5, runs through the start.
STUCK = {"stuck.level": level_text(["-95 -95 -95 95", "-10 -80 10 -80", "95 95 95 -95"]),
         "ship.model": SHIP_MODEL}
PACK = {"pack/ship.model": SHIP_MODEL, "pack/level1.level": (DATA / "level1.level").read_text(),
        "pack/level2.level": LEVEL2.read_text()}


def json_rating(run):
    try:
        rating = json.loads(run.out)
    except ValueError as error:
        return [f"not JSON: {error}"]
    failures = []
    if [r["rung"] for r in rating["rungs"]] != RUNGS:
        failures.append(f"rungs: {[r['rung'] for r in rating['rungs']]}")
    if not 1 <= rating["difficulty"]["number"] <= 6:
        failures.append(f"difficulty: {rating['difficulty']}")
    for r in rating["rungs"]:
        low, high = r["interval"]
        if not 0 <= low <= r["rate"] <= high <= 1:
            failures.append(f"{r['rung']}: interval {r['interval']} does not hold {r['rate']}")
        if r["successes"] == 0 and r["expected_ms"] is not None:
            failures.append(f"{r['rung']}: never clears, yet expects {r['expected_ms']} ms")
    # The same figures from one thread as from every processor.
    again = subprocess.run([run.tool, "rate", LEVEL2, "--trials", "6", "--format", "json",
                            "--threads", "1"], capture_output=True, timeout=60)
    if again.stdout != run.stdout:
        failures.append("one thread rates otherwise than every processor")
    return failures


def campaign_json(run):
    try:
        levels = json.loads(run.out)["levels"]
    except ValueError as error:
        return [f"not JSON: {error}"]
    failures = []
    if [level["number"] for level in levels] != [1, 2]:
        failures.append(f"levels {[level['number'] for level in levels]}")
    elif any(ms != 0 for ms in levels[0]["reach_ms"].values()):
        failures.append(f"level 1 is reached at once, not after {levels[0]['reach_ms']}")
    return failures


def flies_with_a_gap_of(least_gap):
    def check(run):
        fly = subprocess.run([run.tool, "fly", LEVEL7, "level7.flight"], cwd=run.folder,
                             capture_output=True, text=True, timeout=60)
        gap = re.search(r"shortest gap (\d+) ms", fly.stdout)
        if fly.returncode != 0 or not gap or int(gap.group(1)) < least_gap:
            return [f"the written flight does not fly with a gap of {least_gap} ms:\n{fly.stdout}"]
        return []
    return check


CASES = [
    Case("a level's table", ["rate", LEVEL2, "--trials", "6"], 0,
         out=[r"^rung +cleared +95% interval +median +attempts +time to clear$",
              *[rf"^{rung} +\d+/6 \d+% +\d+%-\d+% " for rung in RUNGS],
              r"^difficulty: [1-6] (first-timer|beginner|casual|practised|expert|beyond)"]),
    Case("the JSON form, the same for one thread",
         ["rate", LEVEL2, "--trials", "6", "--format", "json"], 0, check=json_rating),
    Case("a campaign's table", ["rate", "--campaign", "pack", "--trials", "6"], 0, files=PACK,
         out=[r"^campaign pack: 2 levels", r"^expected time to reach each level",
              r"^end +[\d.]+ (s|min) ", r"never rises by more than one rung|^steep rise"]),
    Case("a campaign in JSON", ["rate", "--campaign", "pack", "--trials", "6", "--format", "json"],
         0, files=PACK, check=campaign_json),
    Case("a campaign whose level 2 is a FIFO", ["rate", "--campaign", "pack", "--trials", "6"], 2,
         files={k: v for k, v in PACK.items() if k != "pack/level2.level"},
         setup=lambda folder: os.mkfifo(folder / "pack/level2.level"),
         err=[r"^glidrax-level rate: pack/level2\.level: is a FIFO, not a regular file$"],
         timeout=30),
    Case("a campaign folder with no level 1", ["rate", "--campaign", "."], 2,
         err=[r"no level1\.level in this folder"]),
    Case("a level and a campaign at once", ["rate", LEVEL2, "--campaign", "."], 2,
         err=[r"either a level file or --campaign"]),
    *[Case(f"seed {seed} refused", ["rate", LEVEL2, "--seed", seed], 2,
           err=[r"^glidrax-level rate: --seed: expected a whole number from 0 to "
                r"18446744073709551615"])
      for seed in ("-1", "18446744073709551616", "1x", "")],
    Case("the largest seed", ["rate", DATA / "level1.level", "--seed", "18446744073709551615",
                              "--trials", "2"], 0),
    Case("no trials", ["rate", LEVEL2, "--trials", "0"], 2, err=[r"--trials"]),
    Case("a start stuck in a wall", ["rate", "stuck.level"], 1, files=STUCK,
         err=[r"^glidrax-level rate: stuck\.level: the ship touches wall 2 at its start, .*"
              r"\(stuck\.level:5\)$"]),
    # No pilot takes a level the route finder refuses, whichever route it flies.
    *[Case(f"1001 walls: {what}", args, 1, files=MANY_WALLS,
           out=[r"1001 walls; the route finder takes at most 1000"] if args[0] == "route" else [],
           err=[r"1001 walls; the route finder takes at most 1000"] if args[0] == "rate" else [])
      for what, args in (
          ("rate", ["rate", "many.level"]),
          ("rate along a route", ["rate", "many.level", "--route-from", FLIGHT1]),
          ("a rung's flight", ["route", "many.level", "-o", "x.flight", "--pilot", "expert"]),
          ("along a route", ["route", "many.level", "-o", "x.flight", "--along", FLIGHT1]))],
    Case("help", ["rate", "--help"], 0, out=[r"^Usage:", r"--campaign", r"--threads"]),
    Case("a practised pilot's flight",
         ["route", LEVEL7, "-o", "level7.flight", "--pilot", "practised"], 0,
         out=[r"^route of \d+ points, flown by the practised pilot \(trial \d+\); reaches the "
              r"gate at \d+ ms; \d+ key changes, the closest \d+ ms apart$"],
         check=flies_with_a_gap_of(120)),
    Case("a hand route flown again", ["route", LEVEL7, "-o", "level7.flight", "--along",
                                      DATA / "flights" / "level7.flight"], 0,
         out=[r"^route of 3 points, top speed [\d.]+ level units/s; reaches the gate at \d+ ms$"],
         check=flies_with_a_gap_of(10)),
    Case("a hand route that cannot be read", ["route", LEVEL2, "-o", "x.flight", "--along",
                                              "bad.flight"], 2,
         files={"bad.flight": "0 U\n# route: stop 1 2, halt\n10 end\n"},
         err=[r"^glidrax-level route: bad\.flight:2: route point 2, \" halt\", is not"],
         left={"bad.flight"}),
    Case("no such rung", ["route", LEVEL2, "-o", "x.flight", "--pilot", "pro"], 2, left=set()),
]

if __name__ == "__main__":
    main(CASES)
