#!/usr/bin/env python3
"""glidrax-level check run as a process on small files: the exact findings
(line, column, message) and exit code of each case, and the JSON form parsed
back.

Usage: check_cases.py GLIDRAX_LEVEL"""
import json
import os
import re
import subprocess

from tool_case import Case, main
import x_display  # noqa: E402  (on the path tool_case put it on)

# The view's figures as the messages print them, four significant figures.
HALF_WIDTH = "%.4g" % x_display.VIEW_HALF_WIDTH
WIDTH = "%.4g" % (2 * x_display.VIEW_HALF_WIDTH)
PIXEL = "%.4g" % (2 * x_display.VIEW_HALF_WIDTH / x_display.WINDOW_SIZE)

LEVEL = (  # a good level; line numbers on the right
    "1\n"              # 1
    "0 0\n"            # 2
    "4\n"              # 3
    "-0.5 -0.5 0.5 -0.5\n"  # 4
    "0.5 -0.5 0.5 0.5\n"    # 5
    "0.5 0.5 -0.5 0.5\n"    # 6
    "-0.5 0.5 -0.5 -0.5\n"  # 7
    "gate\n"           # 8
    "0.2 0.2 0.3 0.3\n")  # 9

SHIP = (  # a good ship model, 0.2 wide at level scale 1
    "1\n1\nbody\n"          # 1-3
    "3 10 20 30\n"          # 4
    "0 0 1\n0 0.1 -0.1 0\n0.1 -0.1 -0.1 0\n0 0 0 0\n"  # 5-8
    "main\n255 128 0\n0.02 0.01 0.1\n0 -0.1\n"         # 9-12
    "side\n200 200 255\n0.01 0.005 0.05\n0.05 -0.1\n"  # 13-16
    "hull\n"                # 17
    "2\n"                   # 18
    "0.1 90\n"              # 19
    "0.1 270\n")            # 20


def edit(base, old, new):
    assert old in base, old
    return base.replace(old, new, 1)


FINDING = re.compile(r"^.*?(:\d+:\d+)?: (error|warning|note): ")

# name, files, arguments, exit code, the findings exactly
FINDINGS = [
    ("clean", {"level1.level": LEVEL, "ship.model": SHIP}, ["level1.level"], 0, []),
    ("a word for a number", {"level3.level": edit(LEVEL, "-0.5 0.5 -0.5 -0.5", "-0.5 0.5 -0.5 abc"),
                             "ship.model": SHIP}, ["level3.level"], 2,
     ['level3.level:7:15: error: expected a number (wall 4, y2), found "abc"']),
    ("a byte order mark", {"a.level": "\ufeff" + LEVEL}, ["a.level"], 2,
     ["a.level:1:1: error: the file starts with a UTF-8 byte order mark; save it without one"]),
    ("a comment line", {"a.level": edit(LEVEL, "4\n", "4\n  # the walls\n")}, ["a.level"], 2,
     ['a.level:4:3: error: expected a number (wall 1, x1), found "#": comments are not part of '
      'the level format']),
    ("a comment in a ship model", {"s.model": "# my ship\n" + SHIP}, ["s.model"], 2,
     ['s.model:1:1: error: expected a number (ship scale), found "#": comments are not part of '
      'the ship model format']),
    ("one wall row too many", {"a.level": edit(LEVEL, "gate", "0 0.7 0.1 0.7\ngate")}, ["a.level"], 2,
     ["a.level:3:1: error: the wall count is 4, but 5 rows of four numbers follow it before the label",
      'a.level:9:1: note: the read stopped here: expected a number (finish gate, y2), found "gate"']),
    ("a wall count one too high", {"a.level": edit(LEVEL, "\n4\n", "\n5\n")}, ["a.level"], 2,
     ["a.level:3:1: error: the wall count is 5, but 4 rows of four numbers follow it before the label",
      'a.level:8:1: note: the read stopped here: expected a number (wall 5, x1), found "gate"']),
    ("a hull count one too high", {"s.model": edit(SHIP, "hull\n2\n", "hull\n3\n")}, ["s.model"], 2,
     ["s.model:18:1: error: the hull point count is 3, but 2 rows of two numbers follow it",
      "s.model:20:8: note: the read stopped here: expected a number (hull point 3, distance), "
      "found end of file"]),
    ("a ship's colour that is no integer", {"s.model": edit(SHIP, "3 10 20 30", "3 10 2.5 30")},
     ["s.model"], 2, ['s.model:4:6: error: expected an integer (face 1, green), found "2.5"']),
    ("no such file", {}, ["gone.level"], 2,
     ["gone.level: error: cannot be read: No such file or directory"]),
    # A line that does not hold its row is blamed, not the place lines later
    # where the shifted numbers run out.
    ("a wall row of three numbers", {"a.level": edit(LEVEL, "0.5 0.5 -0.5 0.5", "0.5 0.5 -0.5"),
                                     "ship.model": SHIP}, ["a.level"], 2,
     ["a.level:6:1: error: line 6 has 3 numbers; a wall has 4",
      'a.level:8:1: note: the read stopped here: expected a number (wall 4, y2), found "gate"']),
    ("a wall row of five numbers", {"a.level": edit(LEVEL, "0.5 0.5 -0.5 0.5", "0.5 0.5 -0.5 0.5 1"),
                                    "ship.model": SHIP}, ["a.level"], 2,
     ["a.level:6:1: error: line 6 has 5 numbers; a wall has 4",
      'a.level:8:1: note: the read stopped here: expected a number (finish gate, x1), '
      'found "gate"']),
    ("a start of one number", {"a.level": edit(LEVEL, "0 0\n", "0\n"), "ship.model": SHIP},
     ["a.level"], 2,
     ["a.level:2:1: error: line 2 has 1 number; the start has 2",
      'a.level:4:1: note: the read stopped here: expected an integer (wall count), found "-0.5"']),
    ("the gate's label missing", {"a.level": edit(LEVEL, "gate\n", ""), "ship.model": SHIP},
     ["a.level"], 2,
     ['a.level:8:1: error: the label (a word such as gate) is missing before the finish gate: '
      '"0.2", a number, stands in its place']),
    ("a label of two words", {"a.level": edit(LEVEL, "gate\n", "finish gate\n"), "ship.model": SHIP},
     ["a.level"], 2,
     ['a.level:8:1: error: the label before the finish gate is one word, found two: "finish gate"']),
    # A file laid out otherwise is no fault: a typo in it is the reader's to name.
    ("a typo in a file laid out otherwise",
     {"a.level": edit(edit(LEVEL, "1\n0 0\n", "1 0 0\n"), "-0.5 0.5 -0.5 -0.5", "-0.5 0.5 -0.5 abc"),
      "ship.model": SHIP}, ["a.level"], 2,
     ['a.level:6:15: error: expected a number (wall 4, y2), found "abc"']),
    # A label word that starts with '#' is a label; the real fault is named.
    ("a label #gate and a short gate", {"a.level": edit(edit(LEVEL, "gate", "#gate"),
                                                        "0.2 0.2 0.3 0.3", "0.2 0.2 0.3"),
                                        "ship.model": SHIP}, ["a.level"], 2,
     ["a.level:9:1: error: line 9 has 3 numbers; the finish gate has 4",
      "a.level:9:12: note: the read stopped here: expected a number (finish gate, y2), found end "
      "of file"]),
    ("a comment line before the label", {"a.level": edit(LEVEL, "gate", "# the gate\ngate")},
     ["a.level"], 2,
     ['a.level:8:1: error: comments are not part of the level format: "# the" stands where the '
      'label before the finish gate belongs']),
    ("a hull point row of one number", {"s.model": edit(SHIP, "0.1 90\n", "0.1\n")}, ["s.model"], 2,
     ["s.model:19:1: error: line 19 has 1 number; a hull point has 2",
      "s.model:20:8: note: the read stopped here: expected a number (hull point 2, bearing), found "
      "end of file"]),
    ("the hull label left out", {"s.model": edit(SHIP, "hull\n2\n", "2\n")}, ["s.model"], 2,
     ['s.model:17:1: error: the label (a word such as hull_points) is missing before the hull '
      'points: "2", a number, stands in its place']),
    ("a face's normal of two numbers", {"s.model": edit(SHIP, "0 0 1\n", "0 1\n")}, ["s.model"], 2,
     ["s.model:5:1: error: line 5 has 2 numbers; a face's normal has 3",
      's.model:9:1: note: the read stopped here: expected a number (face 1, z of vertex 4), found '
      '"main"']),
    # Warnings: the files read, the game would play them other than meant.
    ("no ship.model beside", {"a.level": LEVEL}, ["a.level"], 1,
     ["a.level: warning: no ship.model beside it: the game needs ship.model beside the level to "
      "play it (--ship names another to check with)"]),
    ("no ship.model beside, one given", {"a.level": LEVEL, "s.txt": SHIP},
     ["a.level", "--ship", "s.txt"], 0, []),
    ("two wall rows too many", {"a.level": edit(LEVEL, "gate", "0 0.7 0.1 0.7\n0 0.8 0.1 0.8\ngate"),
                                "ship.model": SHIP}, ["a.level"], 1,
     ["a.level:3:1: warning: the wall count is 4, but 6 rows of four numbers follow it before the "
      "label: the game takes the rest for the label and the gate"]),
    ("a label that is a number", {"a.level": edit(LEVEL, "gate", "7"), "ship.model": SHIP},
     ["a.level"], 1, ["a.level:8:1: warning: the label reads as a number: is the wall count too low?"]),
    ("zero length", {"a.level": edit(edit(LEVEL, "0.5 -0.5 0.5 0.5", "0.5 -0.5 0.5 -0.5"),
                                     "0.2 0.2 0.3 0.3", "0.2 0.2 0.2 0.2"), "ship.model": SHIP},
     ["a.level"], 1, ["a.level:5:1: warning: wall 2 has zero length",
                      "a.level:9:1: warning: the finish gate has zero length"]),
    ("out of view", {"a.level": edit(edit(LEVEL, "0 0\n", "1.2 0\n"), "0.5 0.5 -0.5 0.5",
                                     "0.5 0.5 -0.5 1.5"), "ship.model": SHIP}, ["a.level"], 1,
     [f"a.level:2:1: warning: the start (1.2, 0) lies outside the visible square (|x|, |y| <= "
      f"{HALF_WIDTH})",
      f"a.level:6:1: warning: wall 3 reaches outside the visible square (|x|, |y| <= {HALF_WIDTH})"]),
    ("stuck at the start", {"a.level": edit(LEVEL, "0 0\n", "0 0.45\n"), "ship.model": SHIP},
     ["a.level"], 1, ["a.level:2:1: warning: with ship.model, the ship's probes touch wall 3 "
                      "(line 6) at the start: it is stuck there"]),
    ("on the gate at the start", {"a.level": edit(LEVEL, "0 0\n", "0.25 0.2\n"), "ship.model": SHIP},
     ["a.level"], 1, ["a.level:2:1: warning: with ship.model, the ship's probes touch the finish "
                      "gate at the start: the level ends in its first step"]),
    ("a negative level scale", {"a.level": edit(LEVEL, "1\n0 0", "-1\n0 0"), "ship.model": SHIP},
     ["a.level"], 1, ["a.level:1:1: warning: the level scale is negative: every coordinate changes "
                      "sign, so the level is drawn upside down and mirrored"]),
    ("a level smaller than a pixel", {"a.level": edit(LEVEL, "1\n0 0", "1e6\n0 0"),
                                      "ship.model": SHIP}, ["a.level"], 1,
     ["a.level:1:1: warning: the whole level is 1e-06 world units across, less than a pixel of the "
      f"view ({PIXEL}): is the level scale too large?"]),
    ("colours that wrap and a pentagon", {"s.model": edit(SHIP, "3 10 20 30", "5 300 -1 30")},
     ["s.model"], 1,
     ["s.model:4:1: warning: face 1 has 5 corners; the game draws triangles (3) and "
      "quadrilaterals (4)",
      "s.model:4:3: warning: the colour number 300 lies outside 0..255: it wraps to 44",
      "s.model:4:7: warning: the colour number -1 lies outside 0..255: it wraps to 255"]),
    ("no hull points", {"s.model": edit(SHIP, "hull\n2\n0.1 90\n0.1 270\n", "hull\n0\n")},
     ["s.model"], 1,
     ["s.model:18:1: warning: the ship has no hull points: it can touch no wall and no gate"]),
    ("the hull label left out, and it still reads",
     {"s.model": edit(SHIP, "hull\n2\n0.1 90\n0.1 270\n", "2\n1 90\n1 270\n")}, ["s.model"], 1,
     ["s.model:17:1: warning: the label before the hull points reads as a number: is it missing? "
      "The game reads the count and the probes from the numbers after it"]),
    ("hull rows beyond the count", {"s.model": edit(SHIP, "hull\n2\n", "hull\n1\n")}, ["s.model"], 1,
     ["s.model:18:1: warning: the hull point count is 1, but 2 rows of two numbers follow it; the "
      "game reads only the first 1"]),
    ("a ship scale of 0", {"s.model": edit(SHIP, "1\n1\nbody", "0\n1\nbody")}, ["s.model"], 1,
     ["s.model:1:1: warning: the ship scale is 0: the ship shrinks to a point"]),
    ("a ship too large, given with its level", {"a.level": LEVEL,
                                                "s.model": edit(SHIP, "1\n1\nbody", "3\n1\nbody")},
     ["s.model", "a.level"], 1,
     ["s.model:1:1: warning: in a.level, the ship is 0.8485 world units wide, more than a quarter of "
      f"the view's {WIDTH}"]),
    ("a route to the gate", {"a.level": LEVEL, "ship.model": SHIP}, ["--route", "a.level"], 0, []),
    ("no route to the gate", {"a.level": edit(LEVEL, "4\n", "5\n") .replace(
        "gate\n", "0.1 0.1 0.1 0.4\ngate\n").replace("0.2 0.2 0.3 0.3", "0.12 0.1 0.12 0.4"),
        "ship.model": SHIP}, ["--route", "a.level"], 1,
     ["a.level:10:1: warning: with ship.model, the route finder finds no flight to the gate: "
      "no path keeps the ship clear of the walls from the start to the gate"]),
    ("told apart by content", {"walls.txt": LEVEL, "hull.txt": SHIP}, ["walls.txt", "hull.txt"], 0,
     []),
]




def summary_line(run):
    """A file that reads gets a summary line besides its findings."""
    if run.code < 2 and not [line for line in run.out.splitlines() if not FINDING.match(line)]:
        return ["no summary line for a file that reads"]
    return []


ODD_NAME = 'odd "name"\\\x01\xe9.level'
ODD_FILES = {ODD_NAME: edit(LEVEL, "gate", "0 0.7 0.1 0.7\ngate"), "ship.model": SHIP}


def json_is_the_text_form(run):
    """The same findings as JSON, a file name that needs escaping included."""
    text = subprocess.run([run.tool, "check", ODD_NAME], cwd=run.folder, capture_output=True,
                          timeout=60).stdout.decode("utf-8", "replace")
    findings = json.loads(run.out)
    as_text = [f"{f['file']}:{f['line']}:{f['column']}: {f['severity']}: {f['message']}"
               for f in findings]
    failures = []
    if as_text != [line for line in text.splitlines() if FINDING.match(line)]:
        failures.append(f"json: {as_text} is not the text form:\n{text}")
    if [sorted(f) for f in findings] != [["column", "file", "line", "message", "severity"]] * 2:
        failures.append(f"json: unexpected fields in {findings}")
    return failures


def json_without_a_place(run):
    """A finding without a place has null for its line and column."""
    expected = [{"file": "gone.level", "line": None, "column": None, "severity": "error",
                 "message": "cannot be read: No such file or directory"}]
    gone = json.loads(run.out)
    return [] if gone == expected else [f"json: {gone}"]


CASES = [
    *[Case(name, ["check", *arguments], code, files=files, lines=(FINDING.pattern, expected),
           check=summary_line)
      for name, files, arguments, code, expected in FINDINGS],
    # A folder is a pack: the levels the game plays from it, each with the
    # pack's ship, and one summary line.
    Case("a pack", ["check", "pack"], 1,
         files={"pack/level1.level": LEVEL, "pack/level2.level": edit(LEVEL, "gate", "7"),
                "pack/ship.model": SHIP},
         lines=(r"^pack", ["pack/level2.level:8:1: warning: the label reads as a number: is the "
                           "wall count too low?",
                           "pack: 2 levels and ship.model checked: 0 errors, 1 warning"])),
    Case("a pack without a ship and with a gap", ["check", "pack"], 1,
         files={"pack/level1.level": LEVEL, "pack/level2.level": LEVEL, "pack/level4.level": LEVEL},
         lines=(r"^pack", ["pack: warning: level4.level is never played: the game ends at level 3, "
                           "which has no file",
                           "pack: warning: no ship.model in it: the game needs one beside the "
                           "levels (the glidrax command plays such a pack with the shipped ship)",
                           "pack: 2 levels checked: 0 errors, 2 warnings"])),
    Case("a pack checked with a ship named", ["check", "pack", "--ship", "s.model"], 0,
         files={"pack/level1.level": LEVEL, "s.model": SHIP},
         lines=(r"^pack", ["pack: 1 level checked: 0 errors, 0 warnings"])),
    Case("a folder with no level 1", ["check", "pack"], 2, files={"pack/level2.level": LEVEL},
         lines=(r"^pack", ["pack: error: no level1.level in this folder",
                           "pack: 0 levels checked: 1 error, 0 warnings"])),
    # Content is read only from regular files: a FIFO is refused at once, not
    # waited on for a writer that never comes.
    Case("a FIFO named as a level", ["check", "pack/level2.level"], 2,
         files={"pack/ship.model": SHIP}, setup=lambda folder: os.mkfifo(folder / "pack/level2.level"),
         lines=(FINDING.pattern, ["pack/level2.level: error: is a FIFO, not a regular file"]),
         timeout=20),
    Case("json", ["check", "--format", "json", ODD_NAME], 2, files=ODD_FILES,
         check=json_is_the_text_form),
    Case("json without a place", ["check", "--format", "json", "gone.level"], 2,
         check=json_without_a_place),
    Case("help", ["check", "--help"], 0, out=[r"^Exit status:$", r"^  1  warnings only$"]),
]

if __name__ == "__main__":
    main(CASES)
