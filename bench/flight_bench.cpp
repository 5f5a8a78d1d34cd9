// The flight step at 10,000 walls and 8 hull points, against the form that
// finds the probe point again for every wall. The ship rests where it touches
// nothing, so every step tests every wall against every probe. Then the
// step on shipped levels, the ship at rest at the start, as most of what
// `rate` spends is.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "content/level_files.h"
#include "sim/collision.h"
#include "sim/game_session.h"
#include "sim/load_level.h"
#include "tests/support/per_wall_collision.h"

namespace {

constexpr int kWalls = 10000;
constexpr int kHullPoints = 8;
constexpr std::int32_t kStepMs = 10;

GameSession restingAmongWalls() {
  GameSession s;
  s.levelNumber = 1;
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> x(1, 60), y(-30, 30), d(-0.5, 0.5);
  for (int i = 0; i < kWalls; ++i) {
    const double x1 = x(rng), y1 = y(rng);
    s.level.walls.push_back({x1, y1, x1 + d(rng), y1 + d(rng)});
  }
  s.level.finish = {-5, -5, -5, -4};
  for (int k = 0; k < kHullPoints; ++k) s.ship.hullPoints.push_back({0.1, 45.0 * k});
  return s;
}

// The flight step with that wall rule; the motion is the same as stepFlight's.
void referenceStep(GameSession& session, std::int32_t dtMs) {
  moveShip(session.state, session.controls, dtMs);
  if (hitsWallPerWall(session)) resetShip(session);
  if (crossesFinish(session)) std::abort();  // the set-up touches nothing
}

void countTests(benchmark::State& state) {
  state.counters["per_test"] =
      benchmark::Counter(kWalls * kHullPoints, benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
}

void BM_StepFlight(benchmark::State& state) {
  GameSession session = restingAmongWalls();
  if (hitsWall(session) || hitsWallPerWall(session) || crossesFinish(session)) {
    state.SkipWithError("the resting ship touches something");
    return;
  }
  for (auto _ : state) {
    const StepResult r = stepFlight(session, kStepMs);
    benchmark::DoNotOptimize(r.outcome);
    benchmark::DoNotOptimize(session.state.x);
  }
  countTests(state);
}
BENCHMARK(BM_StepFlight);

void BM_StepFlightPerWallProbes(benchmark::State& state) {
  GameSession session = restingAmongWalls();
  for (auto _ : state) {
    referenceStep(session, kStepMs);
    benchmark::DoNotOptimize(session.state.x);
  }
  countTests(state);
}
BENCHMARK(BM_StepFlightPerWallProbes);

void BM_StepShippedLevel(benchmark::State& state) {
  const std::filesystem::path data = GLIDRAX_DATA;
  const int n = static_cast<int>(state.range(0));
  GameSession session;
  const LoadResult loaded =
      loadLevelFiles((data / levelFileName(n)).string(), (data / "ship.model").string(), session);
  if (!loaded.ok()) {
    state.SkipWithError(loaded.message.c_str());
    return;
  }
  resetShip(session);
  for (auto _ : state) {
    const StepResult r = stepFlight(session, 12);
    benchmark::DoNotOptimize(r.outcome);
    benchmark::DoNotOptimize(session.state.x);
  }
  state.counters["walls"] = static_cast<double>(session.level.walls.size());
}
BENCHMARK(BM_StepShippedLevel)->Arg(1)->Arg(5)->Arg(9)->Arg(14);

}  // namespace

BENCHMARK_MAIN();
