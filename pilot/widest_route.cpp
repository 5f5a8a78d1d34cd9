#include "pilot/widest_route.h"

#include <algorithm>
#include <limits>

#include "pilot/route_finder.h"
#include "pilot/segment_distance.h"

namespace {

// The least clearance worth flying: the ship must be able to swing about its
// centre at every corner, with a little room for straying.
constexpr double kLeastClearance = 1.25;  // times the ship's reach
// No level is wider than the view: beyond this no clearance can grow.
constexpr double kMostClearance = 1.2;  // world units
// Halvings of the interval between a clearance that has a route and one that
// has none; the last leaves it narrower than a thousandth of the start's.
constexpr int kHalvings = 10;

}  // namespace

double keptClearance(const Level& level, const std::vector<RoutePoint>& route) {
  double least = std::numeric_limits<double>::infinity();
  PlanePoint from{level.startX, level.startY};
  for (const RoutePoint& point : route) {
    const PlanePoint to{point.x / level.scale, point.y / level.scale};
    for (const Wall& w : level.walls)
      least = std::min(least, segmentDistance(from, to, {w.x1, w.y1}, {w.x2, w.y2}));
    from = to;
  }
  return least;
}

WideRoute widestRoute(const Level& level, const ShipModel& ship) {
  double low = kLeastClearance * hullRadius(ship);
  if (!(low > 0)) return {};
  std::vector<RoutePoint> widest = planRoute(level, low);
  if (widest.empty()) return {};
  const double high = kMostClearance;
  if (high > low) {
    std::vector<RoutePoint> route = planRoute(level, high);
    if (!route.empty()) {
      widest = std::move(route);
    } else {
      double top = high;
      for (int i = 0; i < kHalvings; ++i) {
        const double middle = (low + top) / 2;
        route = planRoute(level, middle);
        if (route.empty()) {
          top = middle;
        } else {
          low = middle;
          widest = std::move(route);
        }
      }
    }
  }
  // What the route keeps, not what it was planned for: a route straight
  // from the start to the gate is found at any clearance the gate allows.
  return {widest, keptClearance(level, widest)};
}
