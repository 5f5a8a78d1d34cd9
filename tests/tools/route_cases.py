#!/usr/bin/env python3
"""glidrax-level route as a designer runs it: the flight it writes flies, a
designer's notes in the old flight survive, and there is no flight for a
level without a route.

Usage: route_cases.py GLIDRAX_LEVEL"""
import re
import subprocess

from tool_case import DATA, FIXTURES, SHIP_MODEL, Case, main, progress_on_a_terminal, scaled_files

LEVEL1 = (DATA / "level1.level").read_text()
NOTES = "# Level 12: my notes.\n# route: stop 1 2, pass 3 4\n0 -\n10 end\n"
SUMMARY = r"^route of \d+ points?, top speed [\d.]+ level units/s; reaches the gate at \d+ ms$"
# The clearance is the planned path's, from the ship's centre, and says so.
CLEARANCE = (r"^planned clearance 9\.00 level units, from the ship's centre; its hull reaches "
             r"3\.00 of that \(fly gives the flown hull's closest approach\)$")
SHIP = ["--ship", DATA / "ship.model"]
OVER_CAP = "100\n0 0\n1001\n" + "".join(f"{x} 90 {x} 91\n" for x in range(-50, 951)) + \
    "gate\n-10 50 10 50\n"


def notes_kept_and_flown():
    def check(run):
        text = (run.folder / "level12.flight").read_text()
        failures = []
        if not text.startswith("# Level 12: my notes.\n") or "stop 1 2" in text or \
                "# route: " not in text:
            failures.append(f"the notes were not kept or the route not replaced:\n{text}")
        fly = subprocess.run([run.tool, "fly", DATA / "level12.level", "level12.flight", "--trace",
                              "t.csv"], cwd=run.folder, capture_output=True, text=True, timeout=60)
        if fly.returncode != 0:
            failures.append(f"the written flight does not arrive: {fly.stdout}{fly.stderr}")
        rows = (run.folder / "t.csv").read_text().splitlines()
        if rows[0] != "ms,x,y,vx,vy,heading,spin,keys" or \
                not rows[1].startswith("0,-50.000000,-62.000000,"):
            failures.append(f"the trace starts {rows[:2]}")
        return failures
    return check


def headings_within_a_turn(run):
    headings = [float(h) for h in re.findall(r"heading (-?[\d.]+)", run.out)]
    if not headings or any(not 0 <= h < 360 for h in headings):
        return [f"headings {headings}, not all from 0 up to 360"]
    return []


# Level 10's hand route with numbers that six significant digits would change.
HAND_ROUTE = "# route: stop -65.0000001 0.1234567, stop 65 -0.0000001, pass 65 90.25\n"


def route_line_kept(run):
    text = (run.folder / "hand.flight").read_text()
    if HAND_ROUTE not in text:
        return [f"the designer's route line was rewritten:\n{text[:300]}"]
    return []


CASES = [
    Case("a route keeps the notes and flies", ["route", DATA / "level12.level", "-o",
                                               "level12.flight"], 0,
         files={"level12.flight": NOTES}, out=[SUMMARY, CLEARANCE, r"^wrote level12\.flight$"],
         check=notes_kept_and_flown()),
    Case("no route: no flight written", ["route", FIXTURES / "pilot" / "gate_walled_off.level",
                                         "-o", "none.flight", "--ship", DATA / "ship.model"], 1,
         out=[r"^no route found for .*gate_walled_off\.level: no path"], left=set()),
    # Numbers of any size are printed whole: the summary keeps its end.
    Case("a huge scale prints the whole summary", ["route", "x.level", "-o", "x.flight"], 0,
         files=scaled_files(LEVEL1, 1e300),
         out=[r"^route of \d+ points?, top speed \d{300,}\.\d\d level units/s; reaches the gate "
              r"at \d+ ms$", r"^planned clearance \d{300,}\.\d\d level units, from the ship's "
              r"centre; its hull reaches \d{300,}\.\d\d of that", r"^wrote x\.flight$"]),
    # Refused before any search, each with its reason.
    Case("a start in a wall names the wall and its line",
         ["route", FIXTURES / "pilot" / "start_in_wall.level", "-o", "none.flight", *SHIP], 1,
         out=[r"^no route found for .*start_in_wall\.level: the ship touches wall 4 at its start, "
              r"so it is put back there in every step \(.*start_in_wall\.level:7\)$"], left=set()),
    Case("a tiny scale puts the hull out of range",
         ["route", FIXTURES / "pilot" / "tiny_scale.level", "-o", "none.flight", *SHIP], 1,
         out=[r"the ship's 7 hull points lie beyond the range of numbers once divided by the "
              r"level's scale of [\d.e-]+: a scale that small cannot be flown$"], left=set()),
    Case("over the cap", ["route", "crowded.level", "-o", "none.flight", *SHIP], 1,
         files={"crowded.level": OVER_CAP},
         out=[r"the level has 1001 walls; the route finder takes at most 1000$"],
         left={"crowded.level"}),
    Case("progress on a terminal", ["route", DATA / "level1.level", "-o", "p.flight"], 0,
         check=progress_on_a_terminal(["route", DATA / "level1.level", "-o", "p.flight"],
                                      "flying the planned path")),
    Case("rate's progress on a terminal", ["rate", DATA / "level1.level", "--trials", "2"], 0,
         check=progress_on_a_terminal(["rate", DATA / "level1.level", "--trials", "2"],
                                      "flying the trials")),
    Case("no such level", ["route", "none.level", "-o", "none.flight"], 2,
         err=[r"^glidrax-level route: none\.level: no such file in /"], left=set()),
    # The rung failed, not the route: the refusal says so, with its first
    # trial's failure, the heading as people read it.
    Case("a rung that fails is named, not the route",
         ["route", FIXTURES / "pilot" / "narrow_zigzag.level", "-o", "none.flight", *SHIP,
          "--pilot", "first-timer"], 1,
         out=[r"^no first-timer flight found for .*narrow_zigzag\.level: the first-timer pilot "
              r"reached the gate in none of its 50 trials along the route; trial 1: "],
         check=headings_within_a_turn, left=set()),
    Case("a hand route flown again keeps the designer's text",
         ["route", DATA / "level10.level", "-o", "hand.flight", "--along", "hand.flight"], 0,
         files={"hand.flight": "# my notes\n" + HAND_ROUTE + "0 -\n10 end\n"},
         check=route_line_kept),
    Case("help", ["route", "--help"], 0, out=[r"^Usage:", r"^  1  there is no route$"]),
]

if __name__ == "__main__":
    main(CASES)
