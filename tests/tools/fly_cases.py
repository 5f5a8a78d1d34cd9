#!/usr/bin/env python3
"""glidrax-level fly as a designer runs it: where the flight ended, the
closest approach and the key changes, the exit code, and the line of a
timeline it cannot read.

Usage: fly_cases.py GLIDRAX_LEVEL"""
from tool_case import (DATA, FIXTURES, SHIP_MODEL, Case, main, progress_on_a_terminal,
                       scaled_files, shipped_levels)

PILOT = FIXTURES / "pilot"
LEVEL1 = (DATA / "level1.level").read_text()
SHIPPED_ARRIVAL = [r"^reached the gate at \d+ ms$",
                   r"^closest approach of the flown hull: [\d.]+ level units, hull probe \d+ "
                   r"to wall \d+ at "
                   r"\(-?[\d.]+, -?[\d.]+\), at \d+ ms$", r"^key changes: \d+, shortest gap \d+ ms$"]
HUGE = {**scaled_files(LEVEL1, 1e300), "f.flight": "0 -\n10 end\n"}


def one_line(pattern):
    """The message is one line of bounded length: no word floods it."""
    def check(run):
        lines = run.err.splitlines()
        return [] if len(lines) == 1 and len(lines[0]) < 300 else \
            [f"{len(lines)} lines, the longest {max(map(len, lines), default=0)} bytes"]
    return check


CASES = [
    # The shipped flights arrive, as the campaign test finds.
    *[Case(f"shipped flight {n}", ["fly", DATA / f"level{n}.level",
                                  DATA / "flights" / f"level{n}.flight"], 0, out=SHIPPED_ARRIVAL)
      for n in shipped_levels()],
    Case("into a wall", ["fly", PILOT / "wall_ahead.level", PILOT / "into_wall.flight", "--ship",
                         DATA / "ship.model"], 1,
         out=[r"^touched wall 2 at 10\d\d ms at \(0\.00, 1[67]\.\d\d\) \(the ship's centre\)$"]),
    Case("through a wall in one step", ["fly", PILOT / "wall_ahead.level",
                                        PILOT / "into_wall.flight", "--ship", DATA / "ship.model",
                                        "--dt", "1000"], 1, out=[r"^passed through wall 2 at \d+ ms"]),
    Case("another level's flight", ["fly", DATA / "level2.level",
                                    DATA / "flights" / "level1.flight"], 1,
         out=[r"^touched wall \d+|^not at the gate by the end line at \d+ ms"]),
    # Numbers of any size are printed whole: the line keeps its end.
    Case("a huge scale prints whole numbers", ["fly", "x.level", "f.flight"], 1, files=HUGE,
         out=[r"^not at the gate by the end line at 10 ms; ship at \(-?\d+\.\d\d, "
              r"-?\d{300,}\.\d\d\)$",
              r"^closest approach of the flown hull: \d{300,}\.\d\d level units, .* ms$"]),
    # A wall out of the range of numbers first hides nothing.
    Case("a wall out of range first", ["fly", PILOT / "far_first_wall.level",
                                       PILOT / "straight_up.flight", "--ship", DATA / "ship.model"],
         1, out=[r"^closest approach of the flown hull: 42\.80 level units, hull probe 4 to wall 2 "
                 r"at \(-45\.00, -66\.80\), at 10 ms$"]),
    Case("no wall in range", ["fly", "x.level", PILOT / "straight_up.flight", "--ship",
                              DATA / "ship.model"], 1,
         files={"x.level": "100\n0 -65\n1\n1e308 0 -1e308 0\ngate\n-45 55 45 55\n"},
         out=[r"^closest approach: none \(no wall's distance is within the range of numbers\)$"]),
    Case("progress on a terminal", ["fly", DATA / "level1.level", DATA / "flights" / "level1.flight"],
         0, check=progress_on_a_terminal(["fly", DATA / "level1.level",
                                          DATA / "flights" / "level1.flight"], "flying")),
    # What cannot be read: the file, the line and the fault, in a bounded,
    # escaped line.
    Case("a time off the step", ["fly", DATA / "level1.level", PILOT / "bad_line.flight"], 2,
         err=[r"^glidrax-level fly: .*bad_line\.flight:2: time 15 is not on a 10 ms step$"]),
    Case("a comment after the keys", ["fly", DATA / "level1.level", "c.flight"], 2,
         files={"c.flight": "0 U\n970 - # coast\n5950 end\n"},
         err=[r'^glidrax-level fly: c\.flight:2: comments are lines of their own: found "#" after '
              r'the keys$']),
    Case("an empty flight is reported at line 1", ["fly", DATA / "level1.level", "empty.flight"],
         2, files={"empty.flight": ""},
         err=[r'^glidrax-level fly: empty\.flight:1: the timeline has no "end" line$']),
    Case("terminal control bytes are escaped", ["fly", DATA / "level1.level", "esc.flight"], 2,
         files={"esc.flight": "0 U\x1b[2J\x07\n10 end\n"},
         err=[r'^glidrax-level fly: esc\.flight:1: expected keys \(U, L, R, UL, UR or -\), '
              r'found "U\\x1b\[2J\\x07"$']),
    Case("a long bad word is cut", ["fly", DATA / "level1.level", "long.flight"], 2,
         files={"long.flight": "0 U\n" + "9" * 5_000_000 + "x -\n"},
         err=[r'^glidrax-level fly: long\.flight:2: expected a time in ms, found "9{40}\.\.\."$'],
         check=one_line("")),
    Case("no such level", ["fly", "none.level", DATA / "flights" / "level1.flight"], 2,
         err=[r"^glidrax-level fly: none\.level: no such file in /"]),
    Case("no ship model beside the level", ["fly", PILOT / "wall_ahead.level",
                                            PILOT / "into_wall.flight"], 2,
         err=[r"ship\.model: no such file$"]),
    Case("help", ["fly", "--help"], 0, out=[r"^Usage:", r"^Exit status:$",
                                            r"^  1  it does not$"]),
]

if __name__ == "__main__":
    main(CASES)
