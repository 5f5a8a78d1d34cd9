#!/usr/bin/env bash
# Runs every benchmark from a Release build in build/: the content readers,
# the level check against the game's load, the flight step, the route finder,
# fly of a million walls, film (a 30 s film, and one frame beside preview's),
# the ladder's rating of a level and of the campaign,
# the level tool's commands as a designer runs them, then the game beside a
# bare SDL2 program under Xvfb.
# Figures are medians of five repetitions; the machine should be quiet.
# scripts/bench-speed.sh compares the speed of this tree with an earlier one.
. "$(dirname "$0")/lib.sh"

install_deps
configure_preset release
build build reader_bench check_bench flight_bench route_bench fly_bench film_bench rate_bench \
  glidrax-level
repeat=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)

build/bench/reader_bench "${repeat[@]}"
build/bench/reader_bench --peak-memory
build/bench/check_bench "${repeat[@]}"
build/bench/flight_bench "${repeat[@]}"
build/bench/route_bench "${repeat[@]}"
build/bench/fly_bench
build/bench/film_bench "${repeat[@]}"
build/bench/rate_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
python3 bench/level_tool_times.py build/tools/glidrax-level data 5
scripts/bench-game.sh 5
scripts/bench-web.sh 5
