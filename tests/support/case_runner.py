"""The one runner under every Python test harness (the level tool's case
tables, the game on an X server of its own, the browser pages, the Windows
and package cases): the command line, a scratch folder of its own for each
case, the report of a failure and what is kept of it, the summary and the
exit code. A harness gives it its cases by name and a function that runs one;
what is its own (a tool row's checks, an X session, a Chromium page) stays
in the harness.

The command line of every runner, after the runner's own arguments:

    RUNNER ... [--list] [NAME ...]

--list prints the cases' names. A NAME picks the case of that name, else the
cases of the group NAME (names "NAME.something"), else every case whose name
holds NAME; none: every case, one after another. A NAME that picks nothing
is an error (exit 2). Exit 0 when every case picked passed, 1 otherwise.

Each case runs in a fresh scratch folder: `folder`, where the case works,
and `home`, where HOME and the XDG folders point, both inside one folder
that is removed after a pass and kept after a failure (its path is printed).
"""

import signal
import sys
import time
import traceback

from scratch_home import Scratch
from waiting import CaseFailed


class Skipped(Exception):
    """Raised by a case that cannot run here; it is reported, not failed."""


class UsageError(Exception):
    pass


def pick(names, wanted):
    """The names the command line's NAMEs pick, in the cases' own order."""
    if not wanted:
        return list(names)
    picked = set()
    for want in wanted:
        found = ([want] if want in names else
                 [n for n in names if n.startswith(want + ".")] or
                 [n for n in names if want in n])
        if not found:
            raise UsageError("no case matches %r (--list names them)" % want)
        picked.update(found)
    return [n for n in names if n in picked]


def _report(status, name, lines):
    first, rest = (lines[0], lines[1:]) if lines else ("", [])
    print("%s %s%s" % (status, name, ": " + first if first else ""))
    for line in rest:
        print("  " + line)
    sys.stdout.flush()


def run_one(runner, name, case, run_case):
    """Runs one case in its own scratch folder: answers "pass", "skip" or "fail"."""
    started = time.monotonic()
    scratch = Scratch(runner, name)
    status, lines = "fail", []
    try:
        failures = run_case(name, case, scratch) or []
        status, lines = ("fail", list(failures)) if failures else ("pass", [])
    except Skipped as reason:
        status, lines = "skip", [str(reason)]
    except (CaseFailed, AssertionError) as error:
        lines = [str(error) or type(error).__name__]
    except Exception as error:  # a broken tool or runner: report it, never hang
        lines = ["%r" % error] + traceback.format_exc().rstrip().splitlines()
    if status == "fail":
        _report("FAIL", name, lines + scratch.notes + ["kept for inspection: " + scratch.root])
    else:
        scratch.remove()
        if status == "pass":
            print("PASS %s (%.1f s)" % (name, time.monotonic() - started))
        else:
            _report("SKIP", name, lines)
    return status


def run_cases(cases, run_case, arguments, runner="test"):
    """Runs the cases the command line `arguments` picks: `cases` maps each
    name to what run_case(name, case, scratch) needs, in the order they run
    (a mapping, or (name, case) pairs); run_case answers a list of failures
    (empty: passed) or raises CaseFailed. Answers the exit code."""
    pairs = list(cases.items()) if hasattr(cases, "items") else list(cases)
    names = [name for name, _ in pairs]
    twice = sorted({n for n in names if names.count(n) > 1})
    if twice:
        print("case names used twice: %s" % ", ".join(twice))
        return 2
    cases = dict(pairs)
    if arguments[:1] == ["--list"]:
        print("\n".join(names))
        return 0
    try:
        picked = pick(names, arguments)
    except UsageError as error:
        print(error)
        return 2
    results = [run_one(runner, name, cases[name], run_case) for name in picked]
    failed, skipped = results.count("fail"), results.count("skip")
    print("%d cases, %d failed%s" % (len(results), failed,
                                    ", %d skipped" % skipped if skipped else ""))
    return 1 if failed else 0


def stop_cleanly():
    """A stop from outside (ctest's timeout, SIGTERM) still runs every clean-up."""
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))


def main(cases, run_case, arguments, runner="test"):
    """run_cases as a program's whole work: exits with its code."""
    stop_cleanly()
    sys.exit(run_cases(cases, run_case, arguments, runner))
