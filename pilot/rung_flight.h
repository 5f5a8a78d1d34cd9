// A proof flight flown as a person of one rung flies it: the keys of the
// first of a rung's seeded trials that reaches the gate, as a timeline.
// Its key changes come no closer than the rung's least gap, so the
// timeline keeps a person's rhythm.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pilot/flight_timeline.h"
#include "pilot/pilot_ladder.h"
#include "pilot/route_text.h"
#include "sim/game_session.h"

struct RungFlight {
  bool found = false;
  int trial = 0;  // the trial that cleared, from 0
  Flight flight;  // its keys, which replay through flyTimeline to the gate
  std::int64_t arrivedMs = 0;
  std::string fault;  // why none cleared, when none did: the first trial's
};

// Flies `trials` trials of `rung` along `route` from `start` (loaded, ship
// at its start), in the timeline's own 10 ms steps so that the keys replay
// exactly, with the noise of `seed` as `rate` draws it; answers the first
// that reaches the gate and replays to it as a timeline.
RungFlight flyRungTimeline(const GameSession& start, const std::vector<RoutePoint>& route,
                           const Rung& rung, int trials = 50, std::uint64_t seed = 1);
