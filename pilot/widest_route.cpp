#include "pilot/widest_route.h"

#include "pilot/route_finder.h"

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

WideRoute widestRoute(const Level& level, const ShipModel& ship) {
  WideRoute widest;
  double low = kLeastClearance * hullRadius(ship);
  if (!(low > 0)) return widest;
  widest.route = planRoute(level, low);
  if (widest.route.empty()) return widest;
  widest.clearance = low;
  double high = kMostClearance;
  if (high <= low) return widest;
  std::vector<RoutePoint> route = planRoute(level, high);
  if (!route.empty()) return {std::move(route), high};
  for (int i = 0; i < kHalvings; ++i) {
    const double middle = (low + high) / 2;
    route = planRoute(level, middle);
    if (route.empty()) {
      high = middle;
    } else {
      low = middle;
      widest = {std::move(route), middle};
    }
  }
  return widest;
}
