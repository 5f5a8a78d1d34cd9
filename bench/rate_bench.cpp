// What `glidrax-level rate` spends its time on: the widest route and the
// ladder's trials (5 rungs x 50) on every processor, for one shipped level
// (target: under 2 s) and for the whole shipped campaign as
// `rate --campaign data` rates it (target: under 20 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "content/level_files.h"
#include "pilot/level_rating.h"
#include "pilot/parallel_jobs.h"
#include "pilot/widest_route.h"
#include "sim/load_level.h"
#include "tests/support/shipped_levels.h"

namespace {

const std::filesystem::path kData = GLIDRAX_DATA;

// Levels 1 .. N of the shipped campaign, however many there are.
std::vector<std::unique_ptr<GameSession>> shippedStarts() {
  std::vector<std::unique_ptr<GameSession>> levels;
  for (int n : shippedLevels(kData)) {
    auto start = std::make_unique<GameSession>();
    if (!loadLevelFiles((kData / levelFileName(n)).string(), (kData / "ship.model").string(),
                        *start)
             .ok())
      break;
    resetShip(*start);
    levels.push_back(std::move(start));
  }
  return levels;
}

// Routes each level (one job each) and rates them all, as the command does.
void rateAll(benchmark::State& state, const std::vector<const GameSession*>& starts) {
  for (auto _ : state) {
    std::vector<LevelToRate> levels(starts.size());
    runJobs(starts.size(), 0, [&](std::size_t i) {
      levels[i] = {starts[i], widestRoute(starts[i]->level, starts[i]->ship).route};
    });
    const std::vector<LevelRating> ratings = rateLevels(levels, RateSettings{});
    benchmark::DoNotOptimize(ratings.data());
  }
}

void rateShippedLevel(benchmark::State& state) {
  const auto levels = shippedStarts();
  const auto n = static_cast<std::size_t>(state.range(0));
  if (n > levels.size()) {
    state.SkipWithError("no such shipped level");
    return;
  }
  rateAll(state, {levels[n - 1].get()});
}
BENCHMARK(rateShippedLevel)->Arg(1)->Arg(5)->Arg(9)->Unit(benchmark::kMillisecond)->UseRealTime();

void rateCampaign(benchmark::State& state) {
  const auto levels = shippedStarts();
  std::vector<const GameSession*> starts;
  for (const auto& level : levels) starts.push_back(level.get());
  rateAll(state, starts);
}
BENCHMARK(rateCampaign)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
