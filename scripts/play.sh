#!/usr/bin/env bash
# Sets up what the game needs, builds it (Release, in build/) and plays it
# with the shipped levels. Usage: scripts/play.sh [first level number]
. "$(dirname "$0")/lib.sh"

install_deps
configure_preset release
build build glidrax
# The game reads its level and ship files from the folder it runs in.
cd data || exit
exec ../build/shell/glidrax "$@"
