#!/usr/bin/env bash
# Cross-builds the Windows programs and runs their checks: their form (GUI
# or console, system DLLs only) and resources, then under Wine inside Xvfb,
# side by side, the end-to-end cases of the game and the level tool's
# commands with folder and file names in several scripts, its pictures
# compared with the Linux tool's (built in build/).
#   scripts/test-windows.sh [CASE ...]   (cases named: only those game cases)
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

# Side by side, each in an X server and a fresh Wine prefix of its own: the
# shared end-to-end cases with the game started under Wine (each case on a
# display of its own), and, when no case is named, the level tool's checks.
export GLIDRAX_GAME_CMD
GLIDRAX_GAME_CMD=$(printf "%q %q" "$PWD/tests/wine/glidrax_wine.sh" "$game")
beside "the game's end-to-end cases under Wine" \
  timeout 1200 python3 tests/support/x_display.py run tests/wine/in_fresh_prefix.sh 900 \
  python3 tests/wine/run_wine_e2e.py "$@"
if [ $# -eq 0 ]; then
  beside "the level tool's checks under Wine" \
    timeout 900 python3 tests/support/x_display.py run tests/wine/in_fresh_prefix.sh 600 \
    tests/wine/tool_checks.sh "$tool" "$PWD/build/tools/glidrax-level"
fi
beside_wait || { echo "test-windows.sh: a check under Wine failed" >&2; exit 1; }
home_unchanged "$home_before" "the Windows step"
echo "Windows build and checks took $((SECONDS - started)) s"
