#!/usr/bin/env python3
"""Checks the resources of a built Windows program with icoutils' wrestool:
the icon at 16, 32, 48 and 256 px, version information naming Glidrax,
the version and the program's own file and description, and the manifest
with UTF-8 as the process code page.

Usage: check_resources.py VERSION EXE...
"""
import os
import re
import subprocess
import sys
import tempfile


def resource(exe, kind, raw=True):
    command = ["wrestool", "-x", "--type=%d" % kind] + (["--raw"] if raw else []) + [exe]
    return subprocess.run(command, capture_output=True, check=True).stdout


def icon_sizes(exe):
    with tempfile.NamedTemporaryFile(suffix=".ico") as icon:
        icon.write(resource(exe, 14, raw=False))  # the icon group, as an .ico file
        icon.flush()
        listing = subprocess.run(["icotool", "-l", icon.name], capture_output=True, text=True,
                                 check=True).stdout
    return sorted({int(width) for width in re.findall(r"--width=(\d+)", listing)})


def version_strings(exe):
    """The StringFileInfo pairs: each key is followed by its value."""
    text = resource(exe, 16).decode("utf-16-le", errors="replace")
    words = [w for w in re.split(r"[\x00-\x1f\ufffd]+", text) if len(w) > 1]
    keys = ("CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright",
            "OriginalFilename", "ProductName", "ProductVersion")
    return {w: words[i + 1] for i, w in enumerate(words[:-1]) if w in keys}


def problems(exe, version):
    name = os.path.basename(exe)
    sizes = icon_sizes(exe)
    if sizes != [16, 32, 48, 256]:
        yield "icon sizes %s, expected 16, 32, 48 and 256" % sizes
    strings = version_strings(exe)
    expected = {"ProductName": "Glidrax", "ProductVersion": version, "FileVersion": version,
                "OriginalFilename": name}
    for key, value in expected.items():
        if strings.get(key) != value:
            yield "version information %s is %r, expected %r" % (key, strings.get(key), value)
    if not strings.get("FileDescription"):
        yield "version information has no description"
    manifest = resource(exe, 24).decode("utf-8", errors="replace")
    if not re.search(r"<activeCodePage[^>]*>UTF-8</activeCodePage>", manifest):
        yield "the manifest does not set the UTF-8 code page"
    if 'level="asInvoker"' not in manifest:
        yield "the manifest does not run the program as the user who starts it"


def main(version, exes):
    status = 0
    for exe in exes:
        found = list(problems(exe, version))
        for problem in found:
            print("FAIL %s: %s" % (exe, problem))
        if found:
            status = 1
        else:
            strings = version_strings(exe)
            print("PASS %s: icon at 16, 32, 48, 256 px; %s %s, \"%s\"; UTF-8 manifest"
                  % (exe, strings["ProductName"], strings["ProductVersion"],
                     strings["FileDescription"]))
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
