// Steering along a route, stop and go, from a belief of where the ship is:
// which keys to hold next. The same strategy serves every pilot; what
// differs between them is how good their belief is and how often, and how
// precisely, their key changes land.
#pragma once

#include <cstddef>
#include <vector>

#include "pilot/flight_timeline.h"
#include "pilot/waypoint_autopilot.h"
#include "sim/game_session.h"

// What the steering reckons with: the ship as the pilot judges it, and how
// fast and how close it means to fly. The defaults judge the ship right.
struct SteeringModel {
  double thrust = kThrust;        // the acceleration the pilot believes full thrust gives
  double turn = kTurn;            // the spin acceleration it believes a spin key gives
  double topSpeed = 2.5e-4;       // its cruise speed, world units per ms
  double reachedDistance = 0.04;  // world units: how near a stop counts as reached
};

// What the steering remembers between its decisions.
struct SteeringState {
  std::size_t next = 0;         // the route point it heads for
  double fromX = 0, fromY = 0;  // where the current leg began, world units
  double aim = 0;               // the heading it wants, degrees, unwrapped near the ship's
  bool thrusting = false;       // whether it last chose to thrust
};

// Starts a route from the ship's pose.
SteeringState startSteering(const ShipState& start);

// The keys to hold from now on. `belief` is where the pilot judges the ship
// to be; `holdMs` is the least time a new key choice will stay held, and
// `stepMs` how soon the current keys can be reconsidered. `held` are the
// keys the pilot last chose. Advances along `route` (level-file units,
// divided by `scale`) as points are reached.
FlightKeys steerAlongRoute(SteeringState& steering, const std::vector<RoutePoint>& route,
                           double scale, const ShipState& belief, const FlightKeys& held,
                           double holdMs, double stepMs, const SteeringModel& model = {});
