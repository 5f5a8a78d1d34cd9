#!/usr/bin/env python3
"""Refuses an include that runs against the layers.

Every folder of the program is a layer, and a layer may include only from
itself and from the layers it stands on:

    shell/, tools/   program entry and the level tool
    render/          scene drawing; the GL set-up and frame
    platform/        the Windows-shaped layer (SDL2 on Linux, HTML5 in a browser)
    pilot/           flight timelines, the route finder, the autopilots
    sim/             session, flight step, collisions, controls
    content/         records and their readers

The core (content, sim, pilot) includes no window system, GL or other
library header; only platform/ includes SDL's, Windows' or the browser's
(Emscripten's, WebGL's) headers.
Usage: check_layers.py [ROOT]; prints each offending include as
file:line: what is wrong, and exits 1 when there is one.
"""
import pathlib
import re
import sys

ALLOWED = {
    "content": {"content"},
    "sim": {"sim", "content"},
    "pilot": {"pilot", "sim", "content"},
    "platform": {"platform"},
    "render": {"render", "platform", "sim", "content"},
    "tools": {"tools", "render", "platform", "pilot", "sim", "content"},
    "shell": {"shell", "render", "platform", "pilot", "sim", "content"},
}
CORE = {"content", "sim", "pilot"}
# System headers the core may include beyond the standard library's.
CORE_LIBRARIES = ("fast_float/",)
# The system headers only platform/ may include: the window systems, the
# browser's, and Windows with its COM (the Imaging Component among them).
WINDOW_SYSTEM = re.compile(r"^(SDL|windows\.h|objbase\.h|wincodec\.h|X11/|wayland|emscripten|GLES)",
                           re.IGNORECASE)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCES = ("*.h", "*.hpp", "*.cpp", "*.cc")


def problems(root):
    for layer, allowed in ALLOWED.items():
        folder = root / layer
        if not folder.is_dir():
            continue
        for pattern in SOURCES:
            for path in sorted(folder.rglob(pattern)):
                lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
                for number, line in enumerate(lines, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    quoted, header = match.group(1) == '"', match.group(2)
                    where = f"{path.relative_to(root)}:{number}"
                    if quoted:
                        target = header.split("/", 1)[0]
                        if "/" not in header:
                            yield f"{where}: include \"{header}\" by its folder, as \"{layer}/{header}\""
                        elif target in ALLOWED and target not in allowed:
                            yield (f"{where}: {layer}/ may not include {header}: "
                                   f"{layer}/ stands on {', '.join(sorted(allowed - {layer})) or 'nothing'}")
                    elif layer in CORE and not is_standard(header):
                        yield f"{where}: {layer}/ is core and may not include <{header}>"
                    elif layer != "platform" and WINDOW_SYSTEM.match(header):
                        yield f"{where}: only platform/ may include <{header}>"


def is_standard(header):
    if header.startswith(CORE_LIBRARIES):
        return True
    # The C++ standard headers have no extension; the vector extension
    # headers of GCC and Clang are the one other kind the core uses.
    return "." not in header or header in {"emmintrin.h", "immintrin.h", "xmmintrin.h"}


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                        pathlib.Path(__file__).resolve().parents[2])
    found = list(problems(root))
    for problem in found:
        print(problem)
    if found:
        print(f"{len(found)} include(s) against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
