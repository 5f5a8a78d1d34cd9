// Finding a flight from a level's start to its gate with no route written by
// hand: a shortest path that keeps the ship clear of the walls, flown by the
// autopilot (the person pilots' steering with perfect limits) and replayed
// before it counts.
#pragma once

#include <string>
#include <vector>

#include "content/route_text.h"
#include "pilot/flight_timeline.h"
#include "pilot/search_progress.h"
#include "sim/game_session.h"

// How far the ship reaches from its centre: its farthest hull point, in
// world units.
double hullRadius(const ShipModel& ship);

// The shortest path from the level's start to its gate that keeps
// `clearance` (world units) from every wall, as a route: a "stop" at each
// corner and a "pass" point beyond the gate, in level-file units. Empty when
// there is none.
std::vector<RoutePoint> planRoute(const Level& level, double clearance,
                                  const SearchProgress& progress = {});

// Why findFlight found no flight.
enum class NoFlight {
  None,          // it found one
  NoHull,        // the ship has no hull points, or none the search can use
  TooManyWalls,  // more walls than the route finder takes
  StartInWall,   // the ship touches a wall at its start: FoundFlight::wall
  NoPath,        // no path keeps the ship clear of the walls to the gate
  NotFlown,      // the autopilot flew none of the planned paths to the gate
};

struct FoundFlight {
  bool found = false;
  std::vector<RoutePoint> route;
  std::vector<FlightKeys> keys;  // as the autopilot flew it, one per 10 ms step
  double clearance = 0;          // world units
  double topSpeed = 0;           // world units per ms
  std::string fault;             // why there is none, when there is none
  NoFlight why = NoFlight::None;
  std::size_t wall = 0;  // for StartInWall: the wall the ship touches, 0-based
};

// Why the route finder refuses the level before any search (NoHull,
// TooManyWalls, StartInWall), as findFlight says it; why is None when it
// takes the level. The pilots of `rate` and `route --pilot` take no level it
// refuses: their trials grow with the walls as its search does.
FoundFlight refusedFlight(const GameSession& start);

// The autopilot along `route`: the steering of the person pilots with no
// delay, a decision every 10 ms step and no noise, at top speeds from the
// fastest down until it reaches the gate and the recorded keys, replayed as
// a timeline, arrive too. A level refusedFlight refuses is refused here too.
FoundFlight flyAlong(const GameSession& start, const std::vector<RoutePoint>& route);

// Tries clearances (widest first) and top speeds (fastest first) until the
// autopilot flies a planned route to the gate and the recorded keys, replayed
// as a timeline, arrive too. `start` holds the loaded level with the ship at
// its start; it is not changed. A ship that touches a wall at the start, a
// level of more walls than the search takes and a ship with no usable hull
// are refused before any search.
FoundFlight findFlight(const GameSession& start, const SearchProgress& progress = {});

// The route of findFlight; empty when there is none.
std::vector<RoutePoint> findRoute(const GameSession& start, const SearchProgress& progress = {});
