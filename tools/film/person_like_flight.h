// The flight a film shows when none is given: a person-like flight of the
// level along the route that `rate` uses.
#pragma once

#include <string>

#include "pilot/flight_timeline.h"

struct GameSession;

struct FlightChoice {
  bool found = false;
  Flight flight;
  std::string what;   // which flight it is, for the one line the command prints
  std::string fault;  // why there is none
};

// `start` holds the loaded level (read from `levelPath`) with the ship at
// its start.
FlightChoice personLikeFlight(const GameSession& start, const std::string& levelPath);
