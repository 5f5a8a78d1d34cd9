// The one steering law: along a route, stop and go, from a belief of where
// the ship is, which keys to hold next. Every pilot flies it: the route
// finder's autopilot is the law with perfect limits, and the person pilots
// differ only in how good their belief is, how well they judge the ship,
// how fast they cruise and how often, and how precisely, their key changes
// land.
#pragma once

#include <cstddef>
#include <vector>

#include "pilot/flight_timeline.h"
#include "pilot/route_text.h"
#include "sim/game_session.h"

// How fast the steering cruises unless told otherwise, and how near a stop
// counts as reached.
inline constexpr double kCruiseSpeed = 2.5e-4;  // world units per ms
inline constexpr double kStopReach = 0.04;      // world units
// Time allowed, before braking, for turning round: a bare flip takes
// 1200 ms, and a person keeps a margin beyond it, since its key changes
// cannot come faster than a person's.
inline constexpr double kBareFlipMs = 1200;
inline constexpr double kBrakingMarginMs = 800;
inline constexpr double kFlipMs = kBareFlipMs + kBrakingMarginMs;
// How closely the ship must face the aim before the steering thrusts, and
// the least velocity error it thrusts to correct, unless told otherwise.
inline constexpr double kAimToleranceDeg = 8;
inline constexpr double kDriftCorrected = 3e-5;  // world units per ms

// What the steering reckons with: the ship as the pilot judges it, how fast
// it means to fly and the habits it flies by. The defaults judge the ship
// right.
struct SteeringModel {
  double thrust = kThrust;                  // the acceleration the pilot believes full thrust gives
  double turn = kTurn;                      // the spin acceleration it believes a spin key gives
  double topSpeed = kCruiseSpeed;           // its cruise speed, world units per ms
  double driftCorrected = kDriftCorrected;  // the least velocity error it thrusts against
  double aimDeg = kAimToleranceDeg;         // how closely it faces the aim before it thrusts
  double brakingMarginMs = kBrakingMarginMs;  // kept in hand beyond a bare flip before a stop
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
