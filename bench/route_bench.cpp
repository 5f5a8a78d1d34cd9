// Finding a flight: the route finder with its autopilot flights and their
// replays, on every shipped level and on generated mazes; and at its cap of
// 1000 walls on levels with no route: a sealed box, a box whose door is a
// little too narrow, and a lattice of open cells with the gate walled in.
// Then the widest route of `rate` on the shipped levels and on a maze of
// 1000 walls.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "content/level_files.h"
#include "content/whole_file.h"
#include "pilot/route_finder.h"
#include "pilot/widest_route.h"
#include "sim/load_level.h"
#include "tests/support/crowded_levels.h"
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

// Shipped level range(0) with its ship at the start; false, and the
// benchmark skipped, when it cannot be read.
bool shippedStart(benchmark::State& state, GameSession& start) {
  const int n = static_cast<int>(state.range(0));
  const LoadResult loaded =
      loadLevelFiles((kData / levelFileName(n)).string(), (kData / "ship.model").string(), start);
  if (!loaded.ok()) {
    state.SkipWithError(loaded.message.c_str());
    return false;
  }
  resetShip(start);
  return true;
}

void shippedLevel(benchmark::State& state) {
  GameSession start;
  if (shippedStart(state, start)) findFlightOn(state, start);
}
BENCHMARK(shippedLevel)->DenseRange(1, 9)->Unit(benchmark::kMillisecond);

// A level of the given text with the shipped ship at its start.
bool startFromText(const std::string& text, GameSession& start) {
  FileBytes ship;
  if (readWholeFile((kData / "ship.model").string(), ship) != 0 ||
      !readLevel("generated.level", text, start.level).ok() ||
      !readShipModel("ship.model", ship.text(), start.level.scale, start.ship).ok())
    return false;
  resetShip(start);
  return true;
}

void generatedLevel(benchmark::State& state, const std::string& text) {
  GameSession start;
  if (!startFromText(text, start)) {
    state.SkipWithError("cannot set up the level");
    return;
  }
  findFlightOn(state, start);
}
BENCHMARK_CAPTURE(generatedLevel, maze, generateLevel(LevelShape::Maze, 4))
    ->Unit(benchmark::kMillisecond);
// At the cap, a box of 1000 walls with a door wide enough.
BENCHMARK_CAPTURE(generatedLevel, wideDoorAtTheCap, crowded::sealedBox(1000, 20))
    ->Unit(benchmark::kMillisecond);

void noRouteAtTheCap(benchmark::State& state, const std::string& text) {
  GameSession start;
  if (!startFromText(text, start) || start.level.walls.size() != 1000) {
    state.SkipWithError("cannot set up the level");
    return;
  }
  for (auto _ : state) {
    const FoundFlight found = findFlight(start);
    if (found.why != NoFlight::NoPath) state.SkipWithError(("not refused: " + found.fault).c_str());
    benchmark::DoNotOptimize(found.fault.data());
  }
  state.counters["walls"] = static_cast<double>(start.level.walls.size());
}
BENCHMARK_CAPTURE(noRouteAtTheCap, sealedBox, crowded::sealedBox(1000, 0))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(noRouteAtTheCap, narrowDoor, crowded::sealedBox(1000, 7.3))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(noRouteAtTheCap, lattice, crowded::lattice(1000))->Unit(benchmark::kMillisecond);

void widestRouteOf(benchmark::State& state, const GameSession& start) {
  for (auto _ : state) {
    const WideRoute wide = widestRoute(start.level, start.ship);
    if (wide.route.empty()) state.SkipWithError("no widest route");
    benchmark::DoNotOptimize(wide.route.data());
  }
  state.counters["walls"] = static_cast<double>(start.level.walls.size());
}

void widestRouteShipped(benchmark::State& state) {
  GameSession start;
  if (shippedStart(state, start)) widestRouteOf(state, start);
}
BENCHMARK(widestRouteShipped)
    ->Arg(1)
    ->Arg(9)
    ->Arg(14)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A 12 x 12 maze whose walls are drawn in 8 pieces each: 1000 walls.
void widestRouteMaze(benchmark::State& state) {
  GameSession start;
  const std::string text = generateMaze(12, 8, static_cast<std::uint32_t>(state.range(0)));
  if (!startFromText(text, start) || start.level.walls.size() != 1000) {
    state.SkipWithError("cannot set up the maze");
    return;
  }
  widestRouteOf(state, start);
}
BENCHMARK(widestRouteMaze)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
