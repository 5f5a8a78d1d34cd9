#!/usr/bin/env bash
# Builds the libFuzzer targets (the content readers, the flight step, the
# level tool's checks and flight and route parsers, the glidrax command's
# arguments, packs and film's options) with clang, ASan and
# UBSan in build-fuzz, replays the kept regression inputs, then fuzzes every
# target in parallel for the given number of seconds (default 60). Exits non-zero on any finding; the
# input that found it is left in build-fuzz/artifacts/.
#   scripts/fuzz.sh [seconds] [extra libFuzzer options...]
. "$(dirname "$0")/lib.sh"

seconds=${1:-60}
shift || true
# Absolute paths: the flight target works in a scratch folder of its own.
root=$PWD
fuzz_dir=$root/build-fuzz
targets=(level_reader_fuzz ship_reader_fuzz flight_fuzz level_tool_fuzz launch_arguments_fuzz
  pack_scan_fuzz pack_load_fuzz film_options_fuzz)
declare -A corpus=([level_reader_fuzz]=level [ship_reader_fuzz]=ship [flight_fuzz]=flight
  [level_tool_fuzz]=tool [launch_arguments_fuzz]=launch [pack_scan_fuzz]=pack_scan
  [pack_load_fuzz]=pack_load [film_options_fuzz]=film_options)

# clang and its libFuzzer runtime, besides what every build needs.
install_deps clang libclang-rt-14-dev
workflow fuzz

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1

# Every regression input once: each is a fault found before, or an edge case
# kept on purpose. Every target has some; a missing folder is an error, never
# a replay skipped.
for t in "${targets[@]}"; do
  inputs=("$root"/tests/fuzz/regressions/"${corpus[$t]}"/*)
  if [ ! -f "${inputs[0]}" ]; then
    echo "fuzz.sh: no regression inputs in tests/fuzz/regressions/${corpus[$t]}/" >&2
    exit 1
  fi
  echo "replaying ${#inputs[@]} regression inputs for $t"
  "$fuzz_dir/tests/fuzz/$t" -runs=1 "${inputs[@]}" >"$fuzz_dir/$t-regressions.log" 2>&1 ||
    { cat "$fuzz_dir/$t-regressions.log"; exit 1; }
done

mkdir -p "$fuzz_dir/artifacts"
pids=()
for t in "${targets[@]}"; do
  work="$fuzz_dir/corpus/${corpus[$t]}"
  mkdir -p "$work"
  # New inputs go to the build folder; the kept seeds stay as they are.
  "$fuzz_dir/tests/fuzz/$t" "$work" "$root/tests/fuzz/seeds/${corpus[$t]}" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -artifact_prefix="$fuzz_dir/artifacts/$t-" -print_final_stats=1 "$@" \
    >"$fuzz_dir/$t.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "$t: $(grep -h 'stat::number_of_executed_units' "$fuzz_dir/$t.log" | tail -1 |
      awk '{print $2}') executions in ${seconds}s, nothing found"
  else
    status=1
    echo "$t: FOUND A FAULT (log: $fuzz_dir/$t.log)"
    tail -40 "$fuzz_dir/$t.log"
  fi
done
exit $status
