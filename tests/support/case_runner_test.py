#!/usr/bin/env python3
"""The case runner under the Python harnesses: a failure of any kind is
reported and fails the run, a pass leaves nothing behind and a failure keeps
its folder, and the command line picks the cases it names or refuses."""

import contextlib
import io
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from case_runner import Skipped, pick, run_cases  # noqa: E402
from scratch_home import run_in_scratch  # noqa: E402
from waiting import CaseFailed  # noqa: E402

failures = []
folders = {}


def expect(condition, what):
    if not condition:
        failures.append(what)


def run(cases, arguments=()):
    """run_cases on `cases` (name -> function(scratch), or such pairs):
    (exit code, printed)."""
    printed = io.StringIO()
    with contextlib.redirect_stdout(printed):
        code = run_cases(cases, lambda name, case, scratch: case(scratch), list(arguments), "self")
    for line in printed.getvalue().splitlines():  # what the failures kept
        if line.startswith("  kept for inspection: "):
            shutil.rmtree(line.split(": ", 1)[1], ignore_errors=True)
    return code, printed.getvalue()


def passes(scratch):
    folders["pass"] = scratch.root
    environment = scratch.environment()
    expect(environment["HOME"].startswith(scratch.root) and
           environment["TMPDIR"].startswith(scratch.root), "the home is not in the scratch folder")
    expect(os.listdir(scratch.folder) == [], "the case's folder is not fresh")
    with open(os.path.join(scratch.folder, "left"), "w") as file:
        file.write("x")
    return []


def says_why(scratch):
    folders["fail"] = scratch.root
    scratch.notes.append("a note for the report")
    # Still there once the report is printed: looked at by the case after.
    return ["first failure", "second failure"]


def sees_the_failure_kept(scratch):
    folders["kept"] = os.path.isdir(folders["fail"])
    return []


def raise_(error):
    def case(scratch):
        raise error
    return case


# Every kind of failure fails the run; a skip and a pass do not.
code, printed = run({"pass": passes, "fail": says_why, "after": sees_the_failure_kept,
                     "check": raise_(CaseFailed("no gate")),
                     "assert": raise_(AssertionError("1 != 2")), "broken": raise_(KeyError("k")),
                     "skip": raise_(Skipped("no display here"))})
expect(code == 1, "exit %s with failing cases" % code)
for line in ["PASS pass (", "FAIL fail: first failure\n  second failure\n  a note for the report\n",
             "FAIL check: no gate", "FAIL assert: 1 != 2", "FAIL broken: KeyError('k')",
             "SKIP skip: no display here", "7 cases, 4 failed, 1 skipped"]:
    expect(line in printed, "%r not printed in:\n%s" % (line, printed))
expect(not os.path.exists(folders["pass"]), "a pass left its scratch folder")
expect("kept for inspection: " + folders["fail"] in printed and folders["kept"],
       "a failure did not keep its scratch folder")

code, printed = run({"a": passes, "b": raise_(Skipped("why"))})
expect((code, printed.splitlines()[-1]) == (0, "2 cases, 0 failed, 1 skipped"),
       "passes and skips: %s %r" % (code, printed))

# What the command line picks.
names = ["KeysTest.test_up", "KeysTest.test_f2", "Keys", "PackTest.test_keys_of_a_pack", "flight"]
for wanted, picked in [([], names), (["Keys"], ["Keys"]),
                       (["KeysTest"], ["KeysTest.test_up", "KeysTest.test_f2"]),
                       (["pack", "flight"], ["PackTest.test_keys_of_a_pack", "flight"]),
                       (["flight", "Keys"], ["Keys", "flight"])]:
    got = pick(names, wanted)
    expect(got == picked, "%s picked %s, expected %s" % (wanted, got, picked))
code, printed = run({"a": passes}, ["nothing"])
expect(code == 2 and "no case matches 'nothing'" in printed, "an unknown name: %s %r"
       % (code, printed))
code, printed = run({"b": passes, "a": passes}, ["--list"])
expect((code, printed) == (0, "b\na\n"), "--list: %s %r" % (code, printed))
code, printed = run([("a", passes), ("b", passes), ("a", says_why)])
expect(code == 2 and "case names used twice: a" in printed, "a name used twice: %s %r"
       % (code, printed))

# scratch_home.py around a runner keeps its folder, and the cases' kept in
# it, when the runner fails.
record = os.path.join(tempfile.mkdtemp(), "where")
for exit_code, kept in ((0, False), (3, True)):
    code = run_in_scratch([sys.executable, "-c", "import os, sys; open(sys.argv[1], 'w')"
                           ".write(os.getcwd()); sys.exit(int(sys.argv[2]))", record,
                           str(exit_code)])
    with open(record) as file:
        folder = file.read()
    expect(code == exit_code and os.path.isdir(folder) == kept,
           "run_in_scratch exit %s: %s, folder kept: %s" % (exit_code, code, os.path.isdir(folder)))
    shutil.rmtree(os.path.dirname(folder), ignore_errors=True)
shutil.rmtree(os.path.dirname(record), ignore_errors=True)

for failure in failures:
    print("FAIL " + failure)
print("case runner: %s" % ("all checks passed" if not failures else "%d failed" % len(failures)))
sys.exit(1 if failures else 0)
