#include "pilot/closest_approach.h"

#include <cmath>
#include <limits>

#include "pilot/segment_distance.h"
#include "pilot/wall_grid.h"
#include "sim/collision.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The nearest wall to one probe, of those nearer than the best so far.
struct ProbeNearest {
  bool found = false;
  double distance = 0;
  std::size_t wall = 0;
  PlanePoint onWall;
};

// Only a wall nearer than `below` counts, or with `anyDistance` any wall at
// all; of equal distances the first wall in the file wins, as when every
// wall is measured in order. A distance that is not a number (a wall out of
// the range of numbers) is no approach.
ProbeNearest nearestWall(const WallGrid& grid, PlanePoint centre, PlanePoint tip, double below,
                         bool anyDistance) {
  ProbeNearest best;
  grid.visitNearest(centre, tip, below, [&](std::size_t i) {
    const Wall& w = grid.walls()[i];
    PlanePoint onWall;
    const double d = segmentDistance(centre, tip, {w.x1, w.y1}, {w.x2, w.y2}, &onWall);
    if (!std::isnan(d) && (d < below || anyDistance) &&
        (!best.found || d < best.distance || (d == best.distance && i < best.wall)))
      best = {true, d, i, onWall};
    // Farther walls no longer count; one as near may still, by its number.
    return best.found ? best.distance : below;
  });
  return best;
}

}  // namespace

ClosestApproach closestApproach(const Level& level, const ShipModel& ship,
                                const std::vector<FlightPose>& path) {
  const WallGrid grid(level.walls);
  ClosestApproach best;
  best.fromCentre = ship.hullPoints.empty();
  auto consider = [&](const FlightPose& pose, PlanePoint centre, PlanePoint tip, std::size_t hull) {
    // Until a first distance is known any wall counts; after that only
    // walls nearer than the best.
    const ProbeNearest near = best.found ? nearestWall(grid, centre, tip, best.distance, false)
                                         : nearestWall(grid, centre, tip, kInfinity, true);
    if (!near.found) return;
    best.found = true;
    best.distance = near.distance;
    best.wall = near.wall;
    best.hullPoint = hull;
    best.wallX = near.onWall.x;
    best.wallY = near.onWall.y;
    best.ms = pose.ms;
  };
  for (const FlightPose& pose : path) {
    const PlanePoint centre{pose.state.x, pose.state.y};
    if (best.fromCentre) consider(pose, centre, centre, 0);
    for (std::size_t h = 0; h < ship.hullPoints.size(); ++h) {
      const ProbePoint tip = probePoint(pose.state, ship.hullPoints[h]);
      consider(pose, centre, {tip.px, tip.py}, h);
    }
  }
  return best;
}
