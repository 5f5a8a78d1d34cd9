#!/usr/bin/env python3
"""No output lost: route -o, preview -o and fly --trace on a full disk, when
interrupted, over their own inputs, into FIFOs and devices, into a folder
that is not there, and "-" for standard input and output.

Usage: outputs_cases.py GLIDRAX_LEVEL"""
import fcntl
import os
import pathlib
import signal
import threading

from tool_case import DATA, FIXTURES, SHIP_MODEL, Case, main

LEVEL1 = (DATA / "level1.level").read_text()
LEVEL5 = str(DATA / "level5.level")
NOTES = (DATA / "flights" / "level5.flight").read_text()  # a designer's notes and a route
FLIGHT1 = (DATA / "flights" / "level1.flight").read_text()
WALLED_OFF = str(FIXTURES / "pilot" / "gate_walled_off.level")
OLD_PNG = b"\x89PNG an old picture"
LONG_FLIGHT = "0 -\n600000 end\n"  # ten minutes at rest: a long replay at --dt 1
LEVEL_FILES = {"x.level": LEVEL1, "ship.model": SHIP_MODEL}


def fifo_reader(name):
    """A FIFO in the folder with a reader collecting what comes through it."""
    received = []

    def setup(folder):
        os.mkfifo(folder / name)

        def read():
            with open(folder / name, "rb") as f:
                received.append(f.read())
        thread = threading.Thread(target=read, daemon=True)
        thread.start()
        return lambda: thread.join(5)

    def check(run):
        failures = [] if (run.folder / name).is_fifo() else [f"{name} is no longer a FIFO"]
        if not received or b"# route: " not in received[0]:
            failures.append(f"the FIFO's reader got {received[:1]!r}")
        return failures
    return setup, check


def old_file_replaced(name):
    """Ready to interrupt once the output's temporary file exists, or once
    the old file has been cut (as it was before every output was renamed
    into place)."""
    def ready(folder):
        names = os.listdir(folder)
        return any(n.startswith("." + name + ".part-") for n in names) or \
            (folder / name).read_text() != NOTES
    return ready


def standard_output_holds(start):
    return lambda run: [] if run.stdout.startswith(start) else \
        [f"stdout starts {run.stdout[:40]!r}, not {start!r}"]


def part_being_written(name):
    """A temporary file another run is writing: it holds it open and locked."""
    def setup(folder):
        handle = open(folder / name, "wb")
        fcntl.flock(handle, fcntl.LOCK_EX)
        return handle.close
    return setup


fifo_setup, fifo_check = fifo_reader("pipe.flight")
# Every signal that ends the process, caught or not by name elsewhere.
ENDING_SIGNALS = (signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT, signal.SIGUSR1, signal.SIGUSR2,
                  signal.SIGALRM, signal.SIGXFSZ, signal.SIGXCPU, signal.SIGPIPE, signal.SIGVTALRM,
                  signal.SIGRTMIN + 3)

CASES = [
    # A full disk (a file size limit stands in for one): the old file stays
    # whole, the reason is given, no partial file is left.
    Case("route on a full disk keeps the old flight", ["route", LEVEL5, "-o", "keep.flight"], 2,
         files={"keep.flight": NOTES}, rlimit_fsize=1024, kept=["keep.flight"],
         left={"keep.flight"}, err=[r"^glidrax-level route: keep\.flight: cannot be written: "
                                    r"File too large$"]),
    Case("preview on a full disk keeps the old picture",
         ["preview", "x.level", "-o", "old.png"], 2, files={**LEVEL_FILES, "old.png": OLD_PNG},
         rlimit_fsize=1024, kept=["old.png"], left={"x.level", "ship.model", "old.png"},
         err=[r"old\.png: cannot be written: File too large$"]),
    Case("fly --trace interrupted keeps the old trace",
         ["fly", "x.level", "long.flight", "--dt", "1", "--trace", "old.csv"], -2,
         files={**LEVEL_FILES, "long.flight": LONG_FLIGHT, "old.csv": NOTES},
         interrupt=old_file_replaced("old.csv"), kept=["old.csv"],
         left={"x.level", "ship.model", "long.flight", "old.csv"}),
    *[Case(f"fly --trace ended by {signal.Signals(number).name if number < signal.SIGRTMIN else 'a real-time signal'} leaves no part",
           ["fly", "x.level", "long.flight", "--dt", "1", "--trace", "old.csv"], -number,
           files={**LEVEL_FILES, "long.flight": LONG_FLIGHT, "old.csv": NOTES},
           interrupt=old_file_replaced("old.csv"), signal=number, kept=["old.csv"],
           left={"x.level", "ship.model", "long.flight", "old.csv"}) for number in ENDING_SIGNALS],
    # A run killed where nothing could run (SIGKILL) leaves its part: the
    # next output of that name clears it, and only it.
    Case("route clears the part a killed run left, not one being written",
         ["route", "x.level", "-o", "x.flight"], 0,
         files={**LEVEL_FILES, ".x.flight.part-Ab12Cd": "# half a flight\n",
                ".other.flight.part-Ab12Cd": "# another output's\n"},
         setup=part_being_written(".x.flight.part-Live01"),
         left={"x.level", "ship.model", "x.flight", ".x.flight.part-Live01",
               ".other.flight.part-Ab12Cd"}),
    # An output that names an input, by any name, is refused before any work.
    Case("route over its level", ["route", "x.level", "-o", "./x.level"], 2, files=LEVEL_FILES,
         kept=["x.level"], left={"x.level", "ship.model"},
         err=[r"^glidrax-level route: \./x\.level: is an input of this command \(x\.level\)"]),
    Case("fly --trace over its flight", ["fly", "x.level", "f.flight", "--trace", "f.flight"], 2,
         files={**LEVEL_FILES, "f.flight": FLIGHT1}, kept=["f.flight"],
         err=[r"f\.flight: is an input of this command"]),
    Case("preview over its ship model", ["preview", "x.level", "-o", "ship.model"], 2,
         files=LEVEL_FILES, kept=["ship.model"], err=[r"ship\.model: is an input of this command"]),
    # route reads the old flight only from a regular file: no hang on a pipe,
    # a FIFO or a device.
    Case("route into /dev/stdout on a pipe", ["route", "x.level", "-o", "/dev/stdout"], 0,
         files=LEVEL_FILES, out=[r"^# route: ", r"^route of \d+ points"], timeout=30),
    Case("route into a FIFO", ["route", "x.level", "-o", "pipe.flight"], 0, files=LEVEL_FILES,
         setup=fifo_setup, check=fifo_check, timeout=30),
    Case("route into /dev/full", ["route", "x.level", "-o", "/dev/full"], 2, files=LEVEL_FILES,
         err=[r"^glidrax-level route: /dev/full: cannot be written: No space left on device$"],
         timeout=30),
    Case("route keeps no comments of an old flight too large to be one",
         ["route", "x.level", "-o", "huge.flight"], 2,
         files={**LEVEL_FILES, "huge.flight": "# x\n" * (5 << 20)}, kept=["huge.flight"],
         err=[r"huge\.flight: is \d+ bytes, more than a flight file of \d+ bytes"]),
    # The output's folder is checked before the search: exit 2 for the output,
    # not 1 for the route this level does not have.
    Case("route into a folder that is not there", ["route", WALLED_OFF, "--ship", "ship.model",
                                                   "-o", "none/x.flight"], 2,
         files={"ship.model": SHIP_MODEL}, left={"ship.model"},
         err=[r"none/x\.flight: cannot be written: No such file or directory"]),
    # A folder that takes no new file is named as the fault, not the file in it.
    Case("preview into a folder that cannot be written to", ["preview", "x.level", "-o",
                                                             "/sys/x.png"], 2,
         files=LEVEL_FILES, err=[r"^glidrax-level preview: /sys: the folder cannot be written to "
                                 r"\([^)]+\), so /sys/x\.png cannot be made in it$"]),
    # "-" is standard input for a level or a flight, standard output for an output.
    Case("preview -o - writes the picture to standard output", ["preview", "x.level", "-o", "-"],
         0, files=LEVEL_FILES, left={"x.level", "ship.model"},
         check=standard_output_holds(b"\x89PNG\r\n\x1a\n")),
    Case("route -o - writes the flight to standard output", ["route", "x.level", "-o", "-"], 0,
         files=LEVEL_FILES, left={"x.level", "ship.model"}, out=[r"^# route: ", r"^\d+ end$"],
         err=[r"^glidrax-level route: route of \d+ points", r"wrote standard output$"]),
    Case("fly a flight from standard input", ["fly", "x.level", "-"], 0, files=LEVEL_FILES,
         stdin=FLIGHT1.encode(), out=[r"^reached the gate at \d+ ms$"]),
    Case("fly a level from standard input", ["fly", "-", "f.flight"], 0,
         files={"ship.model": SHIP_MODEL, "f.flight": FLIGHT1}, stdin=LEVEL1.encode(),
         out=[r"^reached the gate at \d+ ms$"]),
    Case("a bad level from standard input is named <stdin>", ["fly", "-", "f.flight"], 2,
         files={"ship.model": SHIP_MODEL, "f.flight": FLIGHT1}, stdin=b"1\n0 0\nx\n",
         err=[r"^glidrax-level fly: <stdin>:3:1: expected an integer"]),
    Case("fly --trace - writes the trace to standard output",
         ["fly", "x.level", "f.flight", "--trace", "-"], 0,
         files={**LEVEL_FILES, "f.flight": FLIGHT1}, out=[r"^ms,x,y,vx,vy,heading,spin,keys$"],
         err=[r"^glidrax-level fly: reached the gate at \d+ ms$"]),
    Case("standard input twice", ["fly", "-", "-"], 2, files=LEVEL_FILES, stdin=b"",
         err=[r"standard input \(-\) can be read only once"]),
    Case("a ship model from standard input", ["fly", "x.level", "f.flight", "--ship", "-"], 2,
         files={**LEVEL_FILES, "f.flight": FLIGHT1}, stdin=b"",
         err=[r"--ship: the ship model is read from a file"]),
]

if __name__ == "__main__":
    main(CASES)
