#!/usr/bin/env bash
# Sets up what the game needs, builds it (Release, in build/) and plays it
# with the shipped levels. Usage: scripts/play.sh [first level number]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target glidrax
# The game reads its level and ship files from the folder it runs in.
cd data
exec ../build/shell/glidrax "$@"
