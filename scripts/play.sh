#!/usr/bin/env bash
# Sets up what the game needs, builds it and the level tool beside it
# (Release, in build/: build/shell/glidrax and build/tools/glidrax-level) and
# plays the game with the shipped levels.
# Usage: scripts/play.sh [first level number]
. "$(dirname "$0")/lib.sh"

install_deps
configure_preset release
build build glidrax glidrax-level
# The game reads its level and ship files from the folder it runs in.
cd data || exit
exec ../build/shell/glidrax "$@"
