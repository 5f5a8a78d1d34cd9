// "Fly this level as this rung": the one entry point that route --pilot,
// film and the studio call. It refuses what the route finder refuses, flies
// the route given or the widest route, and answers the keys of the first of
// the rung's seeded trials that reaches the gate, as a timeline. Its key
// changes come no closer than the rung's least gap, so the timeline keeps a
// person's rhythm.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pilot/flight_timeline.h"
#include "pilot/pilot_ladder.h"
#include "pilot/route_finder.h"
#include "pilot/route_text.h"
#include "sim/game_session.h"

inline constexpr int kRungFlightTrials = 50;

// What failed when there is no flight: the level (the route finder refuses
// it), the route (none keeps the ship clear of the walls) or the rung (no
// trial reached the gate).
enum class RungMiss { None, Refused, NoRoute, NoTrialArrived };

struct RungFlight {
  bool found = false;
  RungMiss miss = RungMiss::None;
  std::vector<RoutePoint> route;  // the route flown: the one given, or the widest
  int trial = 0;                  // the trial that cleared, from 0
  Flight flight;                  // its keys, which replay through flyTimeline to the gate
  std::int64_t arrivedMs = 0;
  // Why there is none: the route finder's refusal, the route's, or the
  // rung's with its first trial's failure.
  std::string fault;
  NoFlight refusal = NoFlight::None;  // for Refused: the route finder's reason
  std::size_t wall = 0;               // for a start in a wall: the wall, 0-based
};

// Flies `trials` trials of `rung` along `route` (the widest route when it is
// empty) from `start` (loaded, ship at its start), in the timeline's own
// 10 ms steps so that the keys replay exactly, with the people and the
// noise of `seed` as `rate` draws them.
RungFlight flyAsRung(const GameSession& start, std::vector<RoutePoint> route, const Rung& rung,
                     int trials = kRungFlightTrials, std::uint64_t seed = 1);
