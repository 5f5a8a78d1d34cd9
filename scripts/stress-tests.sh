#!/usr/bin/env bash
# The suite holds on a busy machine: the Release build's ctest -j $(nproc)
# runs while a second, full ctest of the same build runs beside it, RUNS times
# (default 5). Every run of both must pass; each run's two logs are kept in
# build/stress/, and a line a run says how each went.
#   scripts/stress-tests.sh [RUNS]
. "$(dirname "$0")/lib.sh"

runs=${1:-5}
install_deps
configure_preset release
build build
logs=build/stress
mkdir -p "$logs"

failed=0
for ((run = 1; run <= runs; run++)); do
  started=$SECONDS
  ctest --test-dir build -j "$(nproc)" --output-on-failure >"$logs/run$run-first.log" 2>&1 &
  first=$!
  ctest --test-dir build -j "$(nproc)" --output-on-failure >"$logs/run$run-beside.log" 2>&1 &
  beside=$!
  first_result=passed beside_result=passed
  wait $first || first_result=FAILED
  wait $beside || beside_result=FAILED
  summary() { grep -h "tests passed" "$logs/run$run-$1.log" || echo "no summary"; }
  echo "run $run of $runs ($((SECONDS - started)) s): first $first_result ($(summary first))," \
    "beside it $beside_result ($(summary beside))"
  if [ "$first_result" != passed ] || [ "$beside_result" != passed ]; then
    failed=$((failed + 1))
    grep -h -A200 "The following tests FAILED" "$logs/run$run-first.log" \
      "$logs/run$run-beside.log" >&2 || true
  fi
done
echo "$((runs - failed)) of $runs runs passed"
[ $failed -eq 0 ]
