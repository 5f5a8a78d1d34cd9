// How fast the ship may go and still stop in time, for the pilots that fly
// stop-and-go along a route.
#pragma once

#include <cmath>

#include "sim/game_session.h"

// The speed from which full thrust can still stop the ship within `distance`
// world units, after `flipMs` spent turning round first. `thrust` is the
// acceleration the pilot reckons with: the game's kThrust when it judges the
// ship right.
inline double brakingSpeed(double distance, double flipMs, double thrust = kThrust) {
  if (distance <= 0) return 0;
  return thrust * (-flipMs + std::sqrt(flipMs * flipMs + 2 * distance / thrust));
}
