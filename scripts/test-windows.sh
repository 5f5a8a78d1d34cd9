#!/usr/bin/env bash
# Cross-builds the Windows programs and runs their checks: their form (GUI
# or console, system DLLs only) and resources, then under Wine inside Xvfb
# the end-to-end cases of the game and the level tool's commands with
# folder and file names in several scripts, its pictures compared with the
# Linux tool's (built in build/).
#   scripts/test-windows.sh [CASE ...]
. "$(dirname "$0")/lib.sh"

install_deps g++-mingw-w64-x86-64 wine64 icoutils
started=$SECONDS
home_before=$(home_listing)
scripts/build-windows.sh
win="$PWD/build-win"
game="$win/shell/glidrax.exe"
tool="$win/tools/glidrax-level.exe"
echo "glidrax.exe: $(stat -c %s "$game") bytes; glidrax-level.exe: $(stat -c %s "$tool") bytes"

tests/wine/check_exe.sh "$game" gui
tests/wine/check_exe.sh "$tool" console
python3 tests/wine/check_resources.py "$(sed -n 's/^project(Glidrax VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" \
  "$game" "$tool"

# The Linux level tool draws the reference pictures.
release_build glidrax-level

timeout 1500 \
  python3 tests/support/x_display.py run \
  tests/wine/run_wine_checks.sh "$game" "$tool" "$PWD/build/tools/glidrax-level" "$@"
home_unchanged "$home_before" "the Windows step"
echo "Windows build and checks took $((SECONDS - started)) s"
