#!/usr/bin/env bash
# Builds the game and every test with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan, runs the unit, shell, platform and
# soak tests, then the end-to-end cases with the game built that way: any
# memory error, undefined behaviour or leak fails the run.
#   scripts/sanitize.sh
. "$(dirname "$0")/lib.sh"

# The sanitizers' options are the test presets' (CMakePresets.json): leaks,
# stack use after return and initialisation order checked, the first error
# fatal, and the allocations that D-Bus (opened by SDL's video start) and
# Mesa keep for the life of the process, not ours, suppressed.
install_deps
workflow sanitizers
