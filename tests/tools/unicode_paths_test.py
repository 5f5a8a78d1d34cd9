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
import tempfile

from picture_difference import compare_pictures

# (folder, file stem): each script in the folder's name and in the file's.
NAMES = [("Niveau é", "carré"), ("Уровни", "уровень"), ("关卡 レベル", "飞行")]

failures = []


def run(command, *args, cwd):
    done = subprocess.run(command + list(args), capture_output=True, timeout=180, cwd=cwd)
    # A Windows program writes its lines in text mode, ending in CR LF.
    output = (done.stdout + done.stderr).replace(b"\r\n", b"\n")
    return done.returncode, output.decode("utf-8", errors="replace")


def expect(command, args, code, *patterns, cwd):
    got, output = run(command, *args, cwd=cwd)
    if "\ufffd" in output:
        failures.append(f"{args}: printed bytes that are no UTF-8:\n{output}")
    if got != code:
        failures.append(f"{args}: exit {got}, expected {code}\n{output}")
    for pattern in patterns:
        if not re.search(pattern, output, re.MULTILINE):
            failures.append(f"{args}: no line matching {pattern!r} in\n{output}")
    return output


def expect_file(path):
    if not path.is_file() or path.stat().st_size == 0:
        failures.append(f"{path.name}: not written")
        return False
    return True


def absolute(path, windows):
    """The whole name of path as the tool's system spells it: under Wine,
    the Unix root is drive Z:."""
    return "Z:" + str(path).replace("/", "\\") if windows else str(path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--reference", help="a glidrax-level whose preview is the reference")
    parser.add_argument("root")
    parser.add_argument("tool", nargs="+")
    options = parser.parse_args()
    data = pathlib.Path(options.root) / "data"
    # The commands run in the scratch folder: programs named by a path are
    # found from here.
    def program(name):
        return str(pathlib.Path(name).resolve()) if "/" in name else name

    tool = [program(options.tool[0])] + options.tool[1:]
    windows = any(part.endswith(".exe") for part in tool)
    reference_tool = options.reference and program(options.reference)

    scratch = pathlib.Path(tempfile.mkdtemp(prefix="glidrax-unicode-"))
    try:
        for folder_name, stem in NAMES:
            print(f"{folder_name}/{stem}")
            folder = scratch / folder_name
            folder.mkdir()
            shutil.copy(data / "ship.model", folder)
            shutil.copy(data / "level1.level", folder)
            shutil.copy(data / "level1.level", folder / f"{stem}.level")
            (folder / f"{stem}-bad.level").write_text("1\n0 0\n2\n0 0 1 1\n", encoding="utf-8")
            level, named = f"{folder_name}/level1.level", f"{folder_name}/{stem}.level"
            # The ship beside the level is found and named in the folder's own letters.
            beside = r"(.*[/\\])?" + re.escape(folder_name) + r"[/\\]ship\.model"
            for given in (level, named, absolute(scratch / named, windows)):
                expect(tool, ["check", given], 0, "^" + re.escape(given) + ": scale .* with " + beside,
                       cwd=scratch)
            expect(tool, ["check", f"{folder_name}/{stem}-bad.level"], 2,
                   "^" + re.escape(f"{folder_name}/{stem}-bad.level") + r":\d+:\d+: error: ",
                   cwd=scratch)
            expect(tool, ["check", f"{folder_name}/absent.level"], 2,
                   "^" + re.escape(f"{folder_name}/absent.level") + ": error: cannot be read: No such",
                   cwd=scratch)

            flight, trace = f"{folder_name}/{stem}.flight", f"{folder_name}/{stem}.csv"
            expect(tool, ["route", named, "-o", flight], 0, "^wrote " + re.escape(flight) + "$",
                   cwd=scratch)
            if expect_file(scratch / flight):
                expect(tool, ["fly", named, flight, "--trace", trace], 0, "^reached the gate",
                       cwd=scratch)
                expect_file(scratch / trace)
            expect(tool, ["rate", named, "--perfect"], 0,
                   r"^perfect: reached the gate at \d+ ms$", cwd=scratch)

            picture = scratch / folder_name / f"{stem}.png"
            expect(tool, ["preview", named, "-o", f"{folder_name}/{stem}.png"], 0, cwd=scratch)
            if expect_file(picture) and reference_tool:
                reference = scratch / "reference.png"
                subprocess.run([reference_tool, "preview", str(data / "level1.level"), "-o",
                                str(reference)], check=True, timeout=120)
                failures.extend(compare_pictures(picture, reference, named))
    finally:
        if failures:
            print(f"kept for inspection: {scratch}")
        else:
            shutil.rmtree(scratch, ignore_errors=True)

    for failure in failures:
        print("FAIL " + failure)
    print(f"{len(NAMES)} folders: {'all commands passed' if not failures else 'failures'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
