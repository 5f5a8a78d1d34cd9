// One flight step flown with the game's own keys: what the flight loop does
// every step for every pilot, and how it tells what happened.
#pragma once

#include <cstddef>
#include <cstdint>

#include "content/flight_text.h"
#include "sim/game_session.h"

struct KeyedStep {
  StepResult result;         // what stepFlight returned
  bool arrived = false;      // a probe touched the gate: the game moved on
  bool touchedWall = false;  // a probe touched a wall: the game put the ship back
  ShipState moved;           // the pose the step reached, before the wall rule
};

// Presses and releases the arrow keys that take `held` to `wanted`, releases
// first, so that switching from one spin to the other leaves the new one on.
void changeKeys(GameSession& session, FlightKeys& held, const FlightKeys& wanted);

// changeKeys, then one flight step of `dtMs`.
KeyedStep stepWithKeys(GameSession& session, FlightKeys& held, const FlightKeys& wanted,
                       std::int32_t dtMs);

// The first wall (0-based, in file order) a hull probe touches at `pose`;
// walls.size() when none does.
std::size_t touchedWallAt(const Level& level, const ShipModel& ship, const ShipState& pose);
