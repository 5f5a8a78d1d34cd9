// The replay of a control timeline through the game's own keys and flight
// step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/flight_text.h"
#include "pilot/search_progress.h"
#include "sim/game_session.h"

enum class FlightEnd {
  Arrived,        // a probe touched the gate
  TouchedWall,    // a probe touched a wall: the game put the ship back
  PassedThrough,  // the centre crossed a wall within one step
  NotThere,       // the end line came first
};

struct FlightReport {
  bool arrived = false;  // the gate was touched: the last step moved on from the level
  std::int64_t ms = 0;   // flight time when the replay stopped
  StepResult lastStep;   // what the last flight step returned
  std::string fault;     // why the flight failed, when it did
  FlightEnd end = FlightEnd::NotThere;
  std::size_t wall = 0;  // for TouchedWall and PassedThrough: the wall, 0-based
  ShipState at;          // the pose the last step reached, before the wall rule
};

// The pose each step reached (before the wall rule could put the ship back).
struct FlightPose {
  std::int64_t ms = 0;  // flight time at the end of the step
  FlightKeys keys;      // the keys held during the step
  ShipState state;
};

struct ReplayOptions {
  std::int32_t stepMs = kFlightStepMs;
  std::vector<FlightPose>* path = nullptr;  // when set, receives every step's pose
  SearchProgress progress = {};             // when set, told now and then how far it is
  // When set, called as each step starts at `ms`, with the session showing
  // the ship as it stands then: a film draws it without keeping every pose.
  std::function<void(std::int64_t ms, const GameSession& session)> watch = nullptr;
};

// Flies the level in `session` (loaded, ship at its start) by the timeline,
// one flight step at a time. A wall touch ends the replay, and so does a
// step that carries the centre through a wall.
FlightReport flyTimeline(GameSession& session, const Flight& flight,
                         const ReplayOptions& options = {});
