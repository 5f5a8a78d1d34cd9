#!/usr/bin/env bash
# The flight step, the widest route, fly and rate of this tree beside an
# earlier commit's, by turns in one sitting (bench/before_after.py). The
# earlier tree is built in build-before/ with this tree's benchmarks, so
# that both run the same ones. Usage: scripts/bench-speed.sh REVISION [runs]
. "$(dirname "$0")/lib.sh"

if [ $# -lt 1 ]; then
  echo "usage: $0 REVISION [runs]" >&2
  exit 2
fi
revision=$(git rev-parse --verify "$1^{commit}")
install_deps
configure build -DCMAKE_BUILD_TYPE=Release
build build glidrax-level flight_bench route_bench fly_bench

rm -rf build-before/src
mkdir -p build-before/src
git archive "$revision" | tar -x -C build-before/src
# The benchmarks and what they build their levels with, from this tree.
rm -rf build-before/src/bench build-before/src/tests/support
cp -r bench build-before/src/bench
cp -r tests/support build-before/src/tests/support
cmake -S build-before/src -B build-before/build -DCMAKE_BUILD_TYPE=Release >/dev/null
build build-before/build glidrax-level flight_bench route_bench fly_bench

exec python3 bench/before_after.py build-before/build build data "${2:-5}"
