// The route the rating's pilots follow: the one that keeps the largest
// clearance from the walls it can, as people fly down the middle of a
// corridor rather than round the inside of each corner.
#pragma once

#include <vector>

#include "pilot/route_text.h"
#include "sim/game_session.h"

struct WideRoute {
  std::vector<RoutePoint> route;  // empty when no route keeps even the least clearance
  // The least distance of its path from the walls, from the ship's centre
  // (world units); 0 when there is no route.
  double clearance = 0;
};

// Widens the clearance until the route finder finds no route, and backs off
// to the widest that still has one, on up to two of `threads` threads (0:
// every processor); the route is the same for any number. Its points lie where the ship can fly
// from the start, the last one on the gate (its middle, unless walls leave only another part of it
// open).
WideRoute widestRoute(const Level& level, const ShipModel& ship, unsigned threads = 0);

// The least distance from any wall of the path from the level's start
// through the points of `route` (level-file units), in world units.
double keptClearance(const Level& level, const std::vector<RoutePoint>& route);
