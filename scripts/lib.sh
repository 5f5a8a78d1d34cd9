# shellcheck shell=bash
# The preamble the scripts in scripts/ share; sourced, never run:
#   . "$(dirname "$0")/lib.sh"
# Stops at the first failing command, moves to the project root and gives:
#   JOBS          parallel build and test jobs (set it to change; default: every processor)
#   install_deps [package...]           what every build needs, and the packages named
#   workflow PRESET                     configure, build and test as CMakePresets.json says
#   configure_preset PRESET             configure a preset's build folder, quietly
#   configure DIR [cmake option...]     a build folder by hand, quietly (build-deb/ alone)
#   build DIR [target...]               build it (every target when none is named)
#   release_build [target...]           build/ (the preset release) brought up to date
#   game_title                          the game window's title
#   level_tool                          the built glidrax-level (or stops)
#   shipped_levels                      the numbers of the shipped levels
#   beside NAME COMMAND [ARG...], beside_wait   commands side by side, each one's
#                                       output shown whole once they have ended
#   home_listing, home_unchanged BEFORE STEP   the user's home, the same after a step
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

JOBS=${JOBS:-$(nproc)}
# The presets' builds and tests take as many jobs as the scripts' own.
CMAKE_BUILD_PARALLEL_LEVEL=$JOBS
CTEST_PARALLEL_LEVEL=$JOBS
export JOBS CMAKE_BUILD_PARALLEL_LEVEL CTEST_PARALLEL_LEVEL

install_deps() {
  scripts/install-deps.sh "$@"
}

# The builds (and the workflows' tests) run at the niceness
# GLIDRAX_BUILD_NICENESS (default 0): the whole test run sets it so that the
# steps' compilers yield to the checks beside them that run the game, Wine
# or a browser in real time.
builder() {
  nice -n "${GLIDRAX_BUILD_NICENESS:-0}" "$@"
}

workflow() {
  builder cmake --workflow --preset "$1"
}

configure_preset() {
  builder cmake --preset "$1" >/dev/null
}

configure() {
  local dir=$1
  shift
  builder cmake -S . -B "$dir" "$@" >/dev/null
}

build() {
  local dir=$1
  shift
  if [ $# -gt 0 ]; then
    builder cmake --build "$dir" -j "$JOBS" --target "$@"
  else
    builder cmake --build "$dir" -j "$JOBS"
  fi
}

# The release build in build/, for the steps that need its programs. Where
# the whole test run (scripts/test.sh) has just built it, it is taken as it
# is (GLIDRAX_RELEASE_BUILT=1): the steps that run side by side then never
# configure or build one folder at the same time.
release_build() {
  [ "${GLIDRAX_RELEASE_BUILT:-}" != 1 ] || return 0
  [ -f build/CMakeCache.txt ] || configure_preset release
  build build "$@"
}

# One definition, shared with the tests; install_deps brings Python.
game_title() {
  python3 tests/support/x_display.py title
}

# The built glidrax-level, build/tools/glidrax-level or $GLIDRAX_LEVEL_TOOL,
# for the scripts that make the README's pictures; stops when there is none.
level_tool() {
  local tool=${GLIDRAX_LEVEL_TOOL:-build/tools/glidrax-level}
  if [ ! -x "$tool" ]; then
    echo "$(basename "$0"): no $tool; build it first or set GLIDRAX_LEVEL_TOOL" >&2
    exit 1
  fi
  echo "$tool"
}

# The numbers of the shipped levels, data/level1.level up to the first gap.
shipped_levels() {
  local n
  for ((n = 1; ; n++)); do
    [ -f "data/level$n.level" ] || break
    echo "$n"
  done
}

# Checks that need no processor of their own side by side (each in its own
# X server and Wine prefix, say): `beside NAME COMMAND...` starts one in the
# background with its output kept; beside_wait waits for them all, shows
# each one's output in turn, and fails when one of them failed.
beside_names=() beside_pids=() beside_logs=
beside() {
  if [ -z "$beside_logs" ]; then
    beside_logs=$(mktemp -d /tmp/glidrax-beside.XXXXXX)
    trap 'rm -rf "$beside_logs"' EXIT
  fi
  local name=$1 log=$beside_logs/${#beside_pids[@]}
  shift
  (
    started=$SECONDS
    if "$@"; then code=0; else code=$?; fi
    echo $((SECONDS - started)) >"$log.seconds"
    exit $code
  ) >"$log" 2>&1 &
  beside_names+=("$name")
  beside_pids+=($!)
}

beside_wait() {
  local i status=0 result
  for i in "${!beside_pids[@]}"; do
    result=passed
    wait "${beside_pids[$i]}" || { result=FAILED; status=1; }
    echo "--- ${beside_names[$i]}: $result in $(cat "$beside_logs/$i.seconds" 2>/dev/null || echo "?") s"
    cat "$beside_logs/$i"
  done
  beside_names=() beside_pids=()
  return $status
}

# A listing of what the user keeps in ~/.config and ~/.local, and of the
# caches in ~/.cache (their contents are the caches' own business), taken
# before and after a step that runs foreign programs (Wine, installers):
#   before=$(home_listing); ...; home_unchanged "$before" "the Windows step"
home_listing() {
  {
    find "$HOME/.config" "$HOME/.local" -printf '%y %p\n' 2>/dev/null || true
    find "$HOME/.cache" -maxdepth 1 -printf '%y %p\n' 2>/dev/null || true
  } | LC_ALL=C sort
}

# Stops with the difference when the home's listing is no longer `before`.
home_unchanged() {
  local before=$1 step=$2 after
  after=$(home_listing)
  if [ "$before" != "$after" ]; then
    echo "$(basename "$0"): $step changed the user's home:" >&2
    diff <(printf '%s\n' "$before") <(printf '%s\n' "$after") >&2 || true
    exit 1
  fi
  echo "$step left the user's home as it was"
}
