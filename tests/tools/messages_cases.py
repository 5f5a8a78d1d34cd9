#!/usr/bin/env python3
"""The program's own command line: no command, a mistyped one and a bad
option are named in the convention's one-line form with exit code 2, and
--help lists what the exit codes mean.

Usage: messages_cases.py GLIDRAX_LEVEL"""
from tool_case import Case, main

COMMANDS = "check, preview, fly, route, rate"

CASES = [
    Case("no command", [], 2, err=[f"^glidrax-level: give a command: {COMMANDS}$"]),
    Case("a mistyped command", ["chek", "x.level"], 2,
         err=[f'^glidrax-level: unknown command "chek"; the commands are {COMMANDS}$']),
    Case("a command of control bytes", ["\x1b[31mred"], 2,
         err=[r'^glidrax-level: unknown command "\\x1b\[31mred"']),
    Case("an unknown option is named by its command", ["route", "x.level", "-o", "x.flight", "--nope"], 2,
         err=[r"^glidrax-level route: .*--nope", r"^glidrax-level route: run glidrax-level route "
              r"--help for the options$"]),
    Case("a bad number is named by its command", ["fly", "x.level", "f.flight", "--dt", "0"], 2,
         err=[r"^glidrax-level fly: --dt: "]),
    Case("help lists the exit codes", ["--help"], 0,
         out=[r"^Exit status:$", r"^  0  yes", r"^  1  no", r"^  2  an input or the command line",
              r"^  3  this environment cannot do it"]),
]

if __name__ == "__main__":
    main(CASES)
