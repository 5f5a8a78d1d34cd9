// The game's own load of the generated level 1 and its ship model, the
// yardstick of the reader and check benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include "sim/game_session.h"
#include "sim/load_level.h"

inline void loadGeneratedLevel(benchmark::State& state) {
  GameSession session;
  session.levelNumber = 1;
  for (auto _ : state) {
    const LoadResult r = loadLevel(session);
    if (!r.ok()) state.SkipWithError(r.message.c_str());
    benchmark::DoNotOptimize(session.level.walls.data());
  }
}
