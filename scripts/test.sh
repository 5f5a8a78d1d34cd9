#!/usr/bin/env bash
# Sets up a fresh Debian machine and runs every test, in steps:
#   build       the tree's layout and shell scripts (scripts/lint.sh), then
#               the game and all its tests built in build/;
#   tests       build/'s tests through ctest: unit, campaign, shell,
#               platform, end-to-end under Xvfb, long runs, fuzz regressions;
#   campaign10  the campaign's targets from seeds 2 to 10 (build/, label campaign10);
#   portable    the tests whose answers the collision lanes can change, again
#               with the lanes that processors without SSE2 use (build-portable/);
#   sanitizers  the same tests built with AddressSanitizer and
#               UndefinedBehaviorSanitizer (but the ladder's long statistics),
#               and the end-to-end cases against the game built that way
#               (build-asan/);
#   fuzz        a bounded fuzz run of every fuzz target: the readers, the
#               flight step, the level tool's own parsers, the glidrax
#               command's arguments, packs, film's options (build-fuzz/);
#   windows     the Windows programs, cross-built with mingw-w64, their
#               resources checked, and both checked under Wine (build-win/);
#   deb         the .deb, checked as a player installs it (build-deb/, dist/);
#   zip         the Windows zip and installer, checked under Wine as a player
#               installs them (dist/; after windows, whose build-win/ they pack);
#   web         the browser build, the game's page (also with the Asyncify
#               message loop) and the level studio, in a headless Chromium and
#               in node (build-web/, build-web-asyncify/, dist/glidrax-web/).
# Usage: scripts/test.sh [--serial | --quick] [STEP ...]
#   build first, then the other steps side by side (with 8 processors or
#   more; fewer run them one by one), each on its share of JOBS, their builds at a lower priority than the checks that run the game,
#   Wine or a browser in real time; --serial: one step after another;
#   --quick: build and tests only, one after the other; STEPs named: only
#   those (each builds what it needs).
# Each step writes its output to build/test-run/STEP.log (--serial shows it
# as well); a line a step says how it went, its seconds and its processor
# seconds, a failed step's log is shown (its end, or all of it when CI is
# set), and the run exits non-zero when a step failed. A step that outlasts STEP_TIMEOUT
# seconds (default 2400) is stopped and failed.
# JOBS sets how many build and test jobs run at once in all (default: every
# processor). Each build is a workflow of CMakePresets.json.
# The whole run leaves the user's ~/.config, ~/.local and ~/.cache as they were.
. "$(dirname "$0")/lib.sh"

self=$PWD/scripts/test.sh
steps=(build tests campaign10 portable sanitizers fuzz windows deb zip web)
declare -A title=(
  [build]="lint, and the build in build/"
  [tests]="build/'s tests"
  [campaign10]="the campaign's targets from seeds 2 to 10 (build/)"
  [portable]="portable collision lanes (build-portable/)"
  [sanitizers]="sanitizers (build-asan/)"
  [fuzz]="bounded fuzz run (build-fuzz/)"
  [windows]="Windows programs under Wine (build-win/)"
  [deb]="the .deb (build-deb/, dist/)"
  [zip]="the Windows zip and installer (dist/)"
  [web]="the browser build (build-web/, build-web-asyncify/, dist/glidrax-web/)"
)
# What a step waits for. Every step waits for build, so that a tree that
# does not lint or build stops the run at once; zip packs windows' build.
declare -A needs=([tests]=build [campaign10]=build [portable]=build [sanitizers]=build
  [fuzz]=build [windows]=build [deb]=build [zip]=windows [web]=build)
# Each step's share of JOBS, in percent, while the steps run side by side
# (at least 2 jobs). Together they ask for some two and a half times JOBS,
# which keeps the processors busy while steps wait on Wine or a browser, and
# the compilers' memory within the machine's; a ctest's share lets its
# threaded tests (4 processors each) run beside its others.
declare -A share=([tests]=50 [campaign10]=25 [portable]=55 [sanitizers]=60 [fuzz]=20
  [windows]=20 [deb]=20 [zip]=15 [web]=25)
# Side by side, what only computes yields the processors to the checks that
# run the game, Wine or a browser in real time: every build and workflow
# (lib.sh's builder), and the steps with nothing else.
declare -A niceness=([campaign10]=10)

# One step's own work, as `scripts/test.sh --run-step NAME` runs it.
run_step() {
  case $1 in
    build)
      install_deps
      scripts/lint.sh
      workflow release-build
      ;;
    tests)
      release_build
      ctest --preset release
      ;;
    campaign10)
      release_build
      ctest --test-dir build --output-on-failure -L campaign10
      ;;
    portable) workflow portable ;;
    sanitizers) scripts/sanitize.sh ;;
    fuzz) scripts/fuzz.sh 60 ;;
    windows) scripts/test-windows.sh ;;
    deb) scripts/test-packages.sh deb ;;
    zip) scripts/test-packages.sh zip ;;
    web) scripts/test-web.sh ;;
    *)
      echo "test.sh: no step $1 (steps: ${steps[*]})" >&2
      exit 2
      ;;
  esac
}

logs=build/test-run
if [ "${1:-}" = --run-step ]; then
  # The processor time the step's programs took, for its line.
  step_name=$2
  trap 'times >"$logs/$step_name.times"' EXIT
  run_step "$step_name"
  exit 0
fi

serial=0
chosen=()
for arg in "$@"; do
  case $arg in
    --serial) serial=1 ;;
    --quick) chosen=(build tests) serial=1 ;;
    -*)
      echo "usage: scripts/test.sh [--serial | --quick] [STEP ...] (steps: ${steps[*]})" >&2
      exit 2
      ;;
    *)
      if [ -z "${title[$arg]:-}" ]; then
        echo "test.sh: no step $arg (steps: ${steps[*]})" >&2
        exit 2
      fi
      chosen+=("$arg")
      ;;
  esac
done
[ ${#chosen[@]} -gt 0 ] || chosen=("${steps[@]}")
# Side by side wants processors to spare: with fewer than 8, the checks that
# run in real time would starve beside the builds, so the steps go one by one.
if [ $serial -eq 0 ] && [ "$(nproc)" -lt 8 ]; then
  echo "test.sh: $(nproc) processors, fewer than 8: the steps run one after another"
  serial=1
fi
[ $serial -eq 1 ] || export GLIDRAX_BUILD_NICENESS=10

mkdir -p "$logs"
limit=${STEP_TIMEOUT:-2400}
declare -A state pid_of started
running=()
shown= # the serial run's tail -f of the running step's log

# Starts a step in the background, in a process group of its own (timeout's),
# with its output in its log. Where build has passed in this run, the step
# takes build/ as it is (lib.sh's release_build).
start() {
  local name=$1 jobs=$JOBS
  if [ $serial -eq 0 ]; then
    jobs=$(((JOBS * ${share[$name]:-100} + 99) / 100))
    [ "$jobs" -ge 2 ] || jobs=2
  fi
  [ "${state[build]:-}" = passed ] && export GLIDRAX_RELEASE_BUILT=1
  rm -f "$logs/$name.times"
  [ $serial -eq 0 ] || niceness[$name]=0
  JOBS=$jobs nice -n "${niceness[$name]:-0}" timeout -k 30 "$limit" "$self" --run-step "$name" \
    >"$logs/$name.log" 2>&1 &
  pid_of[$name]=$!
  state[$name]=running
  started[$name]=$SECONDS
  running+=("$name")
  if [ $serial -eq 1 ]; then
    printf '\n=== %s (at %d s)\n' "${title[$name]}" "$SECONDS"
    tail -n +1 -f --pid="${pid_of[$name]}" "$logs/$name.log" &
    shown=$!
  fi
}

# The processor seconds a step's programs took (bash's times: its children's
# user and system time), or "?" when the step left no account.
processor_seconds() {
  local file=$logs/$1.times
  [ -f "$file" ] || { echo "?"; return; }
  sed -n 2p "$file" | tr 'ms' '  ' |
    awk '{ printf "%d", $1 * 60 + $2 + $3 * 60 + $4 }'
}

# Says how a step ended; a failed step's log is shown.
finish() {
  local name=$1 code=$2 took=$((SECONDS - ${started[$1]})) cpu
  [ -z "$shown" ] || wait "$shown" || true
  cpu=$(processor_seconds "$name")
  if [ "$code" -eq 0 ]; then
    state[$name]=passed
    printf '%-11s passed in %d s (%s s of processor time)\n' "$name" "$took" "$cpu"
    return
  fi
  state[$name]=FAILED
  local why="exit code $code"
  [ "$code" -ne 124 ] && [ "$code" -ne 137 ] || why="stopped after $limit s"
  printf '%-11s FAILED in %d s (%s s of processor time; %s; log: %s)\n' "$name" "$took" "$cpu" \
    "$why" "$logs/$name.log"
  if [ $serial -eq 0 ]; then
    if [ -n "${CI:-}" ]; then
      sed "s/^/$name| /" "$logs/$name.log"
    else
      tail -n 60 "$logs/$name.log" | sed "s/^/$name| /"
    fi
  fi
}

# Every step still running is stopped with the run.
stop_all() {
  local name
  for name in "${running[@]}"; do kill -TERM "${pid_of[$name]}" 2>/dev/null || true; done
  wait
  exit 130
}
trap stop_all INT TERM

home_before=$(home_listing)
[ $serial -eq 1 ] || echo "steps: ${chosen[*]} (logs in $logs/; JOBS=$JOBS shared)"
waiting=("${chosen[@]}")
while [ ${#waiting[@]} -gt 0 ] || [ ${#running[@]} -gt 0 ]; do
  # Start what is ready; skip what waits for a step that did not pass.
  still=()
  for name in "${waiting[@]}"; do
    need=${needs[$name]:-}
    chosen_need=0
    [ -z "$need" ] || [[ " ${chosen[*]} " != *" $need "* ]] || chosen_need=1
    if [ $chosen_need -eq 1 ] && [ "${state[$need]:-}" != passed ]; then
      case ${state[$need]:-} in
        FAILED | skipped)
          state[$name]=skipped
          printf '%-11s skipped (%s did not pass)\n' "$name" "$need"
          continue
          ;;
      esac
      still+=("$name")
    elif [ $serial -eq 1 ] && [ ${#running[@]} -gt 0 ]; then
      still+=("$name")
    else
      start "$name"
    fi
  done
  waiting=("${still[@]}")
  [ ${#running[@]} -gt 0 ] || continue

  pids=()
  for name in "${running[@]}"; do pids+=("${pid_of[$name]}"); done
  code=0
  wait -n -p ended "${pids[@]}" || code=$?
  still=()
  for name in "${running[@]}"; do
    if [ "${pid_of[$name]}" = "$ended" ]; then finish "$name" "$code"; else still+=("$name"); fi
  done
  running=("${still[@]}")
done
trap - INT TERM

failed=()
for name in "${chosen[@]}"; do [ "${state[$name]}" = passed ] || failed+=("$name"); done
home_unchanged "$home_before" "the whole test run"
if [ ${#failed[@]} -gt 0 ]; then
  echo "the test run FAILED in $SECONDS s: ${failed[*]} did not pass (logs in $logs/)"
  exit 1
fi
echo "the test run passed in $SECONDS s (${chosen[*]})"
