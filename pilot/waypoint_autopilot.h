// A simple autopilot that flies a level along a route of waypoints with the
// game's own keys and flight step, and records the keys as a timeline. The
// route finder (pilot/route_finder.h) gives it its routes; the shipped
// timelines were made so (glidrax-level route).
//
// A route sits in the timeline file as a comment line:
//   # route: stop -70 -70, stop 50 -44, pass 60 92
// level-file units; at a "stop" point the ship comes to rest before it heads
// for the next, a "pass" point it flies through (the last one lies beyond
// the gate).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pilot/flight_timeline.h"

struct RoutePoint {
  bool stop = true;
  double x = 0, y = 0;  // level-file units
};

// Finds the "# route:" line in a timeline's text; false with `error` when there is
// none or it cannot be read.
bool parseRoute(std::string_view text, std::vector<RoutePoint>& route, std::string& error);

// The "# route: ..." comment line for a route, with its line break.
std::string routeLine(const std::vector<RoutePoint>& route);

struct AutopilotResult {
  bool arrived = false;
  std::vector<FlightKeys> keys;  // one per 10 ms step
  std::string fault;
};

struct AutopilotLimits {
  double topSpeed = 3e-4;     // world units per ms
  double stopRadius = 0.012;  // world units: how near a "stop" point the ship must come to rest
};

// Flies the level in `session` (loaded, ship at its start) along `route`.
AutopilotResult flyRoute(GameSession& session, const std::vector<RoutePoint>& route,
                         std::int64_t maxMs = 600000, const AutopilotLimits& limits = {});

// The timeline text for recorded keys: one line at each change, then "end"
// a second after the gate was reached, so that a flight that arrives a step
// or two later than recorded still counts.
std::string timelineText(const std::vector<FlightKeys>& keys);
