// The one time loop every pilot flies through: the timeline replay, the
// autopilot and the person-like pilots. Each step it asks the pilot for the
// keys to hold, flies one step of the game with them, and ends the flight
// at the gate, at a wall touch, at a step that carries the centre through a
// wall, or at the time limit, with the outcome and its fault message.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "pilot/flight_timeline.h"
#include "sim/game_session.h"

// The keys to hold in the step that starts at `ms`; the session shows the
// ship as it stands at that moment.
using KeyChoice = std::function<FlightKeys(std::int64_t ms)>;

struct LoopSettings {
  std::int32_t stepMs = kFlightStepMs;
  std::int64_t endMs = 0;                   // the flight ends unfinished here
  std::vector<FlightPose>* path = nullptr;  // when set, receives every step's pose
};

FlightReport flyLoop(GameSession& session, const KeyChoice& choose, const LoopSettings& settings);
