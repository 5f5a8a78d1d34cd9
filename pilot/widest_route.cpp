#include "pilot/widest_route.h"

#include <algorithm>
#include <limits>

#include "pilot/parallel_jobs.h"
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
// Below this many walls the searches are over sooner than a thread starts.
constexpr std::size_t kFewestWallsForTwo = 100;

// The route at the widest clearance above `least` that has one, by halving
// from the most clearance down; empty when none above `least` has one.
std::vector<RoutePoint> widenedRoute(const Level& level, double least) {
  double low = least, high = kMostClearance;
  if (!(high > low)) return {};
  std::vector<RoutePoint> widest = planRoute(level, high);
  if (!widest.empty()) return widest;
  for (int i = 0; i < kHalvings; ++i) {
    const double middle = (low + high) / 2;
    std::vector<RoutePoint> route = planRoute(level, middle);
    if (route.empty()) {
      high = middle;
    } else {
      low = middle;
      widest = std::move(route);
    }
  }
  return widest;
}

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

WideRoute widestRoute(const Level& level, const ShipModel& ship, unsigned threads) {
  const double least = kLeastClearance * hullRadius(ship);
  if (!(least > 0)) return {};
  // The least clearance, the search of most corners and so the longest, is
  // tried beside the widening: it decides only whether there is a route at
  // all, and which, when no wider one has one.
  std::vector<RoutePoint> atLeast, widened;
  runJobs(2, level.walls.size() < kFewestWallsForTwo ? 1 : threads, [&](std::size_t job) {
    if (job == 0)
      atLeast = planRoute(level, least);
    else
      widened = widenedRoute(level, least);
  });
  if (atLeast.empty()) return {};
  const std::vector<RoutePoint>& route = widened.empty() ? atLeast : widened;
  // What the route keeps, not what it was planned for: a route straight
  // from the start to the gate is found at any clearance the gate allows.
  return {route, keptClearance(level, route)};
}
