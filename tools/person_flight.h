// A level flown by a person of one rung of the ladder, as `route --pilot`
// writes it and `film` shows it: along a route given, or along the widest
// route `rate` uses; a level the route finder refuses is refused for its
// reason.
#pragma once

#include <string>
#include <vector>

#include "pilot/pilot_ladder.h"
#include "pilot/route_text.h"
#include "pilot/rung_flight.h"
#include "sim/game_session.h"

struct PersonFlight {
  std::vector<RoutePoint> route;  // the route flown
  RungFlight flown;               // the rung's first trial that reached the gate
  std::string fault;              // why there is none, when there is none
};

// `session` holds the level read from `levelPath`, the ship at its start;
// an empty `route` means the widest route.
PersonFlight flyAsRung(const GameSession& session, const std::string& levelPath,
                       std::vector<RoutePoint> route, const Rung& rung);
