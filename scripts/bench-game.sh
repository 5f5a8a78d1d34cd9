#!/usr/bin/env bash
# Measures the game beside a bare SDL2 program drawing the same frame with the
# same pacing: time to the first frame, the caption's frame rate for shipped
# level 1 and for a generated level of 10,000 walls, and peak memory, under
# Xvfb with Mesa's software renderer. Usage: scripts/bench-game.sh [runs]
. "$(dirname "$0")/lib.sh"

install_deps
configure_preset release
build build glidrax bare_frame
exec python3 bench/bare_frame/measure.py build/shell/glidrax build/bench/bare_frame/bare_frame \
  data "${1:-5}"
