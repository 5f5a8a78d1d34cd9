#include "pilot/closest_approach.h"

#include "pilot/segment_distance.h"
#include "sim/collision.h"

ClosestApproach closestApproach(const Level& level, const ShipModel& ship,
                                const std::vector<FlightPose>& path) {
  ClosestApproach best;
  best.fromCentre = ship.hullPoints.empty();
  auto consider = [&](const FlightPose& pose, PlanePoint centre, PlanePoint tip, std::size_t hull) {
    for (std::size_t i = 0; i < level.walls.size(); ++i) {
      const Wall& w = level.walls[i];
      PlanePoint onWall;
      const double d = segmentDistance(centre, tip, {w.x1, w.y1}, {w.x2, w.y2}, &onWall);
      if (!best.found || d < best.distance) {
        best.found = true;
        best.distance = d;
        best.wall = i;
        best.hullPoint = hull;
        best.wallX = onWall.x;
        best.wallY = onWall.y;
        best.ms = pose.ms;
      }
    }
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
