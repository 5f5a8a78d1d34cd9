#!/usr/bin/env bash
# Builds the game and every test with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan, runs the unit, shell, platform and
# soak tests, then the end-to-end cases with the game built that way: any
# memory error, undefined behaviour or leak fails the run.
#   scripts/sanitize.sh
. "$(dirname "$0")/lib.sh"

dir=build-asan

install_deps
configure "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLIDRAX_SANITIZE=ON -DGLIDRAX_BENCH=OFF
build "$dir"

export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Allocations that D-Bus (opened by SDL's video start) and Mesa keep for the
# life of the process are not ours.
export LSAN_OPTIONS=suppressions=$PWD/tests/platform/system_leaks.supp:print_suppressions=0

ctest --test-dir "$dir" --output-on-failure -j "$JOBS" -LE e2e
ctest --test-dir "$dir" --output-on-failure -j "$JOBS" -L e2e
