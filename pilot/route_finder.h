// Finding a flight from a level's start to its gate with no route written by
// hand: a shortest path that keeps the ship clear of the walls, flown by the
// autopilot (the person pilots' steering with perfect limits) and replayed
// before it counts.
#pragma once

#include <string>
#include <vector>

#include "pilot/flight_timeline.h"
#include "pilot/route_text.h"
#include "sim/game_session.h"

// How far the ship reaches from its centre: its farthest hull point, in
// world units.
double hullRadius(const ShipModel& ship);

// The shortest path from the level's start to its gate that keeps
// `clearance` (world units) from every wall, as a route: a "stop" at each
// corner and a "pass" point beyond the gate, in level-file units. Empty when
// there is none.
std::vector<RoutePoint> planRoute(const Level& level, double clearance);

// Why the route finder will not search this level at all (a ship with no
// reach, a level with more walls than it takes); empty when it will.
std::string routeFinderRefusal(const GameSession& start);

struct FoundFlight {
  bool found = false;
  std::vector<RoutePoint> route;
  std::vector<FlightKeys> keys;  // as the autopilot flew it, one per 10 ms step
  double clearance = 0;          // world units
  double topSpeed = 0;           // world units per ms
  std::string fault;             // why there is none, when there is none
};

// The autopilot along `route`: the steering of the person pilots with no
// delay, a decision every 10 ms step and no noise, at top speeds from the
// fastest down until it reaches the gate and the recorded keys, replayed as
// a timeline, arrive too.
FoundFlight flyAlong(const GameSession& start, const std::vector<RoutePoint>& route);

// Tries clearances (widest first) and top speeds (fastest first) until the
// autopilot flies a planned route to the gate and the recorded keys, replayed
// as a timeline, arrive too. `start` holds the loaded level with the ship at
// its start; it is not changed.
FoundFlight findFlight(const GameSession& start);

// The route of findFlight; empty when there is none.
std::vector<RoutePoint> findRoute(const GameSession& start);
