#!/usr/bin/env python3
"""The program's own command line: no command, a mistyped one and a bad
option are named in the convention's one-line form with exit code 2, and
--help lists what the exit codes mean.

Usage: messages_cases.py GLIDRAX_LEVEL"""
import re

from tool_case import ROOT, Case, main

COMMANDS = "check, preview, film, fly, route, rate"

# Every list of the commands in the docs, the manual pages, the packages
# and the glidrax command's --help: the file, and a pattern whose group is
# the list, in the commands' names or their verbs ("checks, previews, ...").
COMMAND_LISTS = [
    ("docs/content-formats.md", r"the commands are ([a-z, ]+)`"),
    ("packaging/glidrax-level.6.in", r"^glidrax-level \\- ([a-z, ]+) Glidrax levels$"),
    ("packaging/glidrax-launcher.sh.in", r"glidrax-level (checks, [a-z, \n]+?)\slevel"),
    ("packaging/cpack_settings.cmake", r"glidrax-level, which (checks,[a-z, \n]+?) levels"),
    ("packaging/README-windows.txt.in", r"Command Prompt, (checks, [a-z, \n]+?) levels"),
    ("README.md", r"round trip with `glidrax-level`(.*?)\n`check` exits"),
]
VERBS = {"checks": "check", "previews": "preview", "films": "film", "flies": "fly",
         "routes": "route", "rates": "rate"}


def lists_match_help(run):
    """Each list names exactly the commands --help lists."""
    section = run.out.split("Subcommands:\n", 1)[1].split("\n\n", 1)[0]
    commands = {line.split()[0] for line in section.splitlines()}
    failures = []
    for name, pattern in COMMAND_LISTS:
        found = re.search(pattern, (ROOT / name).read_text(), re.MULTILINE | re.DOTALL)
        if not found:
            failures.append(f"{name}: no list of the commands")
            continue
        text = found.group(1)
        if name == "README.md":  # the round trip's command lines
            named = set(re.findall(r"^ +glidrax-level ([a-z]+)", text, re.MULTILINE))
        else:
            named = {VERBS.get(word, word) for word in re.findall(r"[a-z]+", text)} - {"and"}
        if named != commands:
            failures.append(f"{name}: lists {sorted(named)}, --help {sorted(commands)}")
    return failures


def play_builds_what_the_readme_says(run):
    """scripts/play.sh builds every program the README's Play section says it
    builds, the level tool that its designer section then uses among them."""
    readme = (ROOT / "README.md").read_text()
    play = readme.split("## Play", 1)[1].split("\n## ", 1)[0]
    said = set(re.findall(r"`build/(?:shell|tools)/([a-z-]+)`", play))
    built = set(re.search(r"^build build (.+)$", (ROOT / "scripts" / "play.sh").read_text(),
                          re.MULTILINE).group(1).split())
    failures = [] if "glidrax-level" in said else ["the Play section does not say it builds "
                                                   "glidrax-level"]
    if not said <= built:
        failures.append(f"play.sh builds {sorted(built)}, the README says {sorted(said)}")
    return failures


CASES = [
    Case("every list of the commands is the help's", ["--help"], 0, check=lists_match_help),
    Case("play.sh builds the level tool the README's designers use", ["--help"], 0,
         check=play_builds_what_the_readme_says),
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
