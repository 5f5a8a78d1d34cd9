#!/usr/bin/env bash
# Sets up a fresh Debian machine and runs every test:
#   1. the game and all its tests, built in build/ and run through ctest
#      (unit, campaign, shell, platform, end-to-end under Xvfb, long runs),
#      and, but for --quick, the campaign's targets from ten seeds (label campaign10);
#   2. the tests whose answers the collision lanes can change, again with the
#      lanes that processors without SSE2 use, built in build-portable/;
#   3. the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer
#      (but the ladder's long statistics), and the end-to-end cases against the
#      game built that way;
#   4. a bounded fuzz run of every fuzz target: the readers, the flight step,
#      the level tool's own parsers, the glidrax command's arguments, packs;
#   5. the Windows programs, cross-built with mingw-w64, their resources
#      checked, and both checked under Wine;
#   6. the .deb, the Windows zip and the Windows installer, checked as a
#      player installs them;
#   7. the browser build, the game's page and the level studio, in a headless
#      Chromium and in node.
# Usage: scripts/test.sh [--quick]   (--quick: step 1 only)
# Every run, the quick one too, first checks the tree's layout and shell
# scripts (scripts/lint.sh).
# JOBS sets how many build and test jobs run at once (default: every processor).
# Each build is a workflow of CMakePresets.json (cmake --workflow --preset NAME).
# The whole run leaves the user's ~/.config, ~/.local and ~/.cache as they were.
. "$(dirname "$0")/lib.sh"

quick=0
[ "${1:-}" = "--quick" ] && quick=1

# Each step's heading says how long the run has taken so far.
step() { printf '\n=== %s (at %d s)\n' "$*" "$SECONDS"; }

home_before=$(home_listing)
step "build and test (build/)"
install_deps
scripts/lint.sh
workflow release
[ $quick -eq 1 ] && exit 0

step "the campaign's targets from ten seeds (build/)"
ctest --test-dir build --output-on-failure -L campaign10

step "portable collision lanes (build-portable/)"
workflow portable

step "sanitizers (build-asan/)"
scripts/sanitize.sh

step "bounded fuzz run (build-fuzz/)"
scripts/fuzz.sh 60

step "Windows programs under Wine (build-win/)"
scripts/test-windows.sh

step "packages (dist/)"
scripts/test-packages.sh

step "the browser build (build-web/, dist/glidrax-web/)"
scripts/test-web.sh

home_unchanged "$home_before" "the whole test run"
echo "the whole test run took $SECONDS s"
