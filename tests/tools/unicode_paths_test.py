#!/usr/bin/env python3
"""Every glidrax-level command with folder and file names outside ASCII:
Latin with an accent, Cyrillic, and Chinese and Japanese with a blank. Each
command reads and writes files there, and every name it prints comes out as
the UTF-8 it was given.

With --reference, the preview of each level is also compared with the
picture that tool draws of the same level (the Windows program against the
Linux one): at most 1% of the pixels may differ, by at most 2 levels.

Usage: unicode_paths_test.py [--reference GLIDRAX_LEVEL] PROJECT_ROOT TOOL_COMMAND...
(TOOL_COMMAND: the program, or e.g. tests/wine/glidrax_wine.sh glidrax-level.exe)
"""
import argparse
import pathlib
import re
import shutil
import subprocess
import sys

from picture_difference import compare_pictures

# (folder, file stem): each script in the folder's name and in the file's.
NAMES = [("Niveau é", "carré"), ("Уровни", "уровень"), ("关卡 レベル", "飞行")]

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "support"))
import case_runner  # noqa: E402


def run(command, *args, cwd, env):
    done = subprocess.run(command + list(args), capture_output=True, timeout=180, cwd=cwd, env=env)
    # A Windows program writes its lines in text mode, ending in CR LF.
    output = (done.stdout + done.stderr).replace(b"\r\n", b"\n")
    return done.returncode, output.decode("utf-8", errors="replace")


class Folder:
    """One folder's commands: what they gave wrong, in `failures`."""

    def __init__(self, tool, scratch):
        self.tool, self.failures = tool, []
        self.folder = pathlib.Path(scratch.folder)
        self.env = scratch.environment()

    def expect(self, args, code, *patterns):
        got, output = run(self.tool, *args, cwd=self.folder, env=self.env)
        if "\ufffd" in output:
            self.failures.append(f"{args}: printed bytes that are no UTF-8:\n{output}")
        if got != code:
            self.failures.append(f"{args}: exit {got}, expected {code}\n{output}")
        for pattern in patterns:
            if not re.search(pattern, output, re.MULTILINE):
                self.failures.append(f"{args}: no line matching {pattern!r} in\n{output}")
        return output

    def expect_file(self, path):
        if not path.is_file() or path.stat().st_size == 0:
            self.failures.append(f"{path.name}: not written")
            return False
        return True


def absolute(path, windows):
    """The whole name of path as the tool's system spells it: under Wine,
    the Unix root is drive Z:."""
    return "Z:" + str(path).replace("/", "\\") if windows else str(path)


def in_folder(names, data, tool, windows, reference_tool, scratch):
    """Every command on files in a folder named `folder_name`, named `stem`."""
    folder_name, stem = names
    run = Folder(tool, scratch)
    top = run.folder
    folder = top / folder_name
    folder.mkdir()
    shutil.copy(data / "ship.model", folder)
    shutil.copy(data / "level1.level", folder)
    shutil.copy(data / "level1.level", folder / f"{stem}.level")
    (folder / f"{stem}-bad.level").write_text("1\n0 0\n2\n0 0 1 1\n", encoding="utf-8")
    level, named = f"{folder_name}/level1.level", f"{folder_name}/{stem}.level"
    # The ship beside the level is found and named in the folder's own letters.
    beside = r"(.*[/\\])?" + re.escape(folder_name) + r"[/\\]ship\.model"
    for given in (level, named, absolute(top / named, windows)):
        run.expect(["check", given], 0, "^" + re.escape(given) + ": scale .* with " + beside)
    run.expect(["check", f"{folder_name}/{stem}-bad.level"], 2,
               "^" + re.escape(f"{folder_name}/{stem}-bad.level") + r":\d+:\d+: error: ")
    run.expect(["check", f"{folder_name}/absent.level"], 2,
               "^" + re.escape(f"{folder_name}/absent.level") + ": error: cannot be read: No such")

    flight, trace = f"{folder_name}/{stem}.flight", f"{folder_name}/{stem}.csv"
    run.expect(["route", named, "-o", flight], 0, "^wrote " + re.escape(flight) + "$")
    if run.expect_file(top / flight):
        run.expect(["fly", named, flight, "--trace", trace], 0, "^reached the gate")
        run.expect_file(top / trace)
    run.expect(["rate", named, "--perfect"], 0, r"perfect +1/1 arrived")

    picture = top / folder_name / f"{stem}.png"
    run.expect(["preview", named, "-o", f"{folder_name}/{stem}.png"], 0)
    if run.expect_file(picture) and reference_tool:
        reference = top / "reference.png"
        subprocess.run([reference_tool, "preview", str(data / "level1.level"), "-o",
                        str(reference)], check=True, timeout=120, env=run.env)
        run.failures.extend(compare_pictures(picture, reference, named))
    return run.failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--reference", help="a glidrax-level whose preview is the reference")
    parser.add_argument("root")
    parser.add_argument("tool", nargs="+")
    options = parser.parse_args()
    data = pathlib.Path(options.root).resolve() / "data"
    # The commands run in the scratch folder: programs named by a path are
    # found from here.
    def program(name):
        return str(pathlib.Path(name).resolve()) if "/" in name else name

    tool = [program(options.tool[0])] + options.tool[1:]
    windows = any(part.endswith(".exe") for part in tool)
    reference_tool = options.reference and program(options.reference)
    cases = {"/".join(names): names for names in NAMES}
    case_runner.main(cases, lambda name, names, scratch: in_folder(
        names, data, tool, windows, reference_tool, scratch), [], runner="unicode")


if __name__ == "__main__":
    main()
