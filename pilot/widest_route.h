// The route the rating's pilots follow: the one that keeps the largest
// clearance from the walls it can, as people fly down the middle of a
// corridor rather than round the inside of each corner.
#pragma once

#include <vector>

#include "content/route_text.h"
#include "sim/game_session.h"

struct WideRoute {
  std::vector<RoutePoint> route;  // empty when no route keeps even the least clearance
  double clearance = 0;           // world units
};

// Widens the clearance until the route finder finds no route, and backs off
// to the widest that still has one.
WideRoute widestRoute(const Level& level, const ShipModel& ship);
