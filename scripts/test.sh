#!/usr/bin/env bash
# Sets up a fresh Debian machine and runs every test:
#   1. the game and all its tests, built in build/ and run through ctest
#      (unit, campaign, shell, platform, end-to-end under Xvfb, long runs);
#   2. the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer,
#      and the end-to-end cases against the game built that way;
#   3. a bounded fuzz run of the content readers and the flight step;
#   4. the Windows program, cross-built with mingw-w64 and checked under Wine.
# Usage: scripts/test.sh [--quick]   (--quick: step 1 only)
set -euo pipefail
cd "$(dirname "$0")/.."

quick=0
[ "${1:-}" = "--quick" ] && quick=1

step() { printf '\n=== %s\n' "$*"; }

step "build and test (build/)"
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure -j "$(nproc)"
[ $quick -eq 1 ] && exit 0

step "sanitizers (build-asan/)"
scripts/sanitize.sh

step "bounded fuzz run (build-fuzz/)"
scripts/fuzz.sh 60

step "Windows build under Wine (build-win/)"
scripts/test-windows.sh
