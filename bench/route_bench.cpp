// Finding a flight: the route finder with its autopilot flights and their
// replays, on every shipped level and on generated mazes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "content/level_files.h"
#include "content/whole_file.h"
#include "pilot/route_finder.h"
#include "sim/load_level.h"
#include "tests/support/level_generator.h"

namespace {

const std::filesystem::path kData = GLIDRAX_DATA;

void findFlightOn(benchmark::State& state, const GameSession& start) {
  for (auto _ : state) {
    const FoundFlight found = findFlight(start);
    if (!found.found) state.SkipWithError(found.fault.c_str());
    benchmark::DoNotOptimize(found.keys.data());
  }
}

void shippedLevel(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  GameSession start;
  const LoadResult loaded =
      loadLevelFiles((kData / levelFileName(n)).string(), (kData / "ship.model").string(), start);
  if (!loaded.ok()) {
    state.SkipWithError(loaded.message.c_str());
    return;
  }
  resetShip(start);
  findFlightOn(state, start);
}
BENCHMARK(shippedLevel)->DenseRange(1, 9)->Unit(benchmark::kMillisecond);

void generatedMaze(benchmark::State& state) {
  GameSession start;
  FileBytes ship;
  if (readWholeFile((kData / "ship.model").string(), ship) != 0 ||
      !readLevel("maze.level", generateLevel(LevelShape::Maze, 4), start.level).ok() ||
      !readShipModel("ship.model", ship.text(), start.level.scale, start.ship).ok()) {
    state.SkipWithError("cannot set up the maze");
    return;
  }
  resetShip(start);
  findFlightOn(state, start);
}
BENCHMARK(generatedMaze)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
