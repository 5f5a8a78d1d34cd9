// `glidrax-level fly` on a level of 1,000,000 walls: the replay through the
// game's flight step and the closest approach over its poses, per step; the
// replay alone; and the closest approach alone against measuring every wall
// (per pose). Then 50 steps among 200,000 walls bunched in a band across
// the level, far from the ship (target: under 0.5 s).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "content/level_files.h"
#include "content/whole_file.h"
#include "pilot/closest_approach.h"
#include "pilot/flight_timeline.h"
#include "sim/collision.h"
#include "tests/support/plain_route_search.h"

namespace {

const std::filesystem::path kData = GLIDRAX_DATA;
constexpr int kWalls = 1'000'000;

// The shipped ship at the level's scale into `s`, at the start; false when
// it cannot be read.
bool withShippedShip(GameSession& s) {
  FileBytes ship;
  if (readWholeFile((kData / "ship.model").string(), ship) != 0 ||
      !readShipModel("ship.model", ship.text(), s.level.scale, s.ship).ok())
    return false;
  resetShip(s);
  return true;
}

// Level 1 of no walls yet at `scale`, its start at (0, y).
GameSession levelStartingAt(double scale, double y) {
  GameSession s;
  s.levelNumber = 1;
  s.level.scale = scale;
  s.level.startY = y;
  return s;
}

// Numbers drawn evenly from a range, the same on every machine.
struct Uniform {
  std::mt19937 random;
  double operator()(double low, double high) {
    return low + (high - low) * (random() / 4294967296.0);
  }
};

// Short walls scattered over the view, but for a clear lane up the middle in
// which the shipped ship, at scale 1000, flies from the start for 2 s.
GameSession crowdedStart() {
  GameSession s = levelStartingAt(1000, -1);
  Uniform uniform{std::mt19937(11)};
  while (s.level.walls.size() < kWalls) {
    const double x = uniform(-1.1, 1.1), y = uniform(-1.1, 1.1);
    if (std::fabs(x) < 0.02) continue;
    s.level.walls.push_back({x, y, x + uniform(-0.001, 0.001), y + uniform(-0.001, 0.001)});
  }
  s.level.finish = {-0.01, 1.05, 0.01, 1.05};
  if (!withShippedShip(s)) return {};
  return s;
}

const GameSession& start() {
  static const GameSession session = crowdedStart();
  return session;
}

// 200,000 short walls bunched in a thin band along the top of the view, the
// ship at rest at the bottom, about 1.3 world units below them.
GameSession bandedStart() {
  GameSession s = levelStartingAt(100, -0.5);
  Uniform uniform{std::mt19937(12)};
  for (int i = 0; i < 200'000; ++i) {
    const double x = uniform(-1.05, 1.05), y = uniform(0.8, 0.8005);
    s.level.walls.push_back({x, y, x + uniform(-0.002, 0.002), y + uniform(-0.0002, 0.0002)});
  }
  s.level.finish = {-0.01, 1.0, 0.01, 1.0};
  if (!withShippedShip(s)) return {};
  return s;
}

Flight upTheLane() {
  Flight flight;
  std::string error;
  parseFlight("lane", "0 U\n300 -\n2000 end\n", flight, error);
  return flight;
}

void flyAndMeasure(benchmark::State& state) {
  if (start().ship.hullPoints.empty() || hitsWall(start())) {
    state.SkipWithError("the set-up is not a ship at rest in its lane");
    return;
  }
  const Flight flight = upTheLane();
  std::size_t steps = 0;
  for (auto _ : state) {
    GameSession session = start();
    std::vector<FlightPose> poses;
    const FlightReport report = flyTimeline(session, flight, {kFlightStepMs, &poses});
    const ClosestApproach near = closestApproach(start().level, start().ship, poses);
    if (report.end != FlightEnd::NotThere || !near.found) {
      state.SkipWithError("the flight left its lane");
      return;
    }
    benchmark::DoNotOptimize(near.distance);
    steps += poses.size();
  }
  state.counters["per_step"] = benchmark::Counter(
      static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(flyAndMeasure)->Unit(benchmark::kMillisecond)->Iterations(3);

// The replay alone: the game's flight step over every wall, which is most
// of what is left of a step.
void replayOnly(benchmark::State& state) {
  const Flight flight = upTheLane();
  std::size_t steps = 0;
  for (auto _ : state) {
    GameSession session = start();
    std::vector<FlightPose> poses;
    flyTimeline(session, flight, {kFlightStepMs, &poses});
    steps += poses.size();
  }
  state.counters["per_step"] = benchmark::Counter(
      static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(replayOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

// The closest approach over the poses of the flight, by the grid and by
// measuring every wall; `per_pose` is the time for one pose.
template <bool kPlain>
void closestApproachOnly(benchmark::State& state) {
  const Flight flight = upTheLane();
  GameSession session = start();
  std::vector<FlightPose> poses;
  flyTimeline(session, flight, {kFlightStepMs, &poses});
  if (kPlain) poses.resize(4);
  for (auto _ : state) {
    const ClosestApproach near = kPlain ? plain::closestApproach(start().level, start().ship, poses)
                                        : closestApproach(start().level, start().ship, poses);
    benchmark::DoNotOptimize(near.distance);
  }
  state.counters["per_pose"] = benchmark::Counter(
      static_cast<double>(poses.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK_TEMPLATE(closestApproachOnly, false)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(closestApproachOnly, true)->Unit(benchmark::kMillisecond)->Iterations(1);

// fly's 50 steps among the band: the replay and the closest approach.
void flyBesideABand(benchmark::State& state) {
  static const GameSession banded = bandedStart();
  if (banded.ship.hullPoints.empty() || hitsWall(banded)) {
    state.SkipWithError("the set-up is not a ship at rest below the band");
    return;
  }
  Flight flight;
  std::string error;
  parseFlight("band", "0 U\n300 -\n500 end\n", flight, error);
  for (auto _ : state) {
    GameSession session = banded;
    std::vector<FlightPose> poses;
    flyTimeline(session, flight, {kFlightStepMs, &poses});
    const ClosestApproach near = closestApproach(banded.level, banded.ship, poses);
    if (poses.size() != 50 || !near.found) {
      state.SkipWithError("not 50 steps with a closest approach");
      return;
    }
    benchmark::DoNotOptimize(near.distance);
  }
}
BENCHMARK(flyBesideABand)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
