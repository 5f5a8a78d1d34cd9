// The route finder's path search and the closest approach in their plain
// form: every wall measured for every question, with no grid. The searches
// the tools use look only at the walls near each place; this is what their
// answers are held to, bit for bit.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <queue>
#include <utility>
#include <vector>

#include "pilot/closest_approach.h"
#include "pilot/route_text.h"
#include "pilot/segment_distance.h"
#include "sim/collision.h"

namespace plain {

inline PlanePoint end(const Wall& w, bool second) {
  return second ? PlanePoint{w.x2, w.y2} : PlanePoint{w.x1, w.y1};
}

// Without walls the answer is infinity, which callers cap with std::min against the clearance they
// want.
inline double pointClearance(const std::vector<Wall>& walls, PlanePoint p) {
  double best = std::numeric_limits<double>::infinity();
  for (const Wall& w : walls) best = std::min(best, pointSegmentDistance(p, end(w, 0), end(w, 1)));
  return best;
}

// Only walls whose bounding box meets the path's box, grown by `room`, are measured; one outside
// it is farther off than `room`. Touching is allowed: for a path from (0, 0) to (10, 0) with room
// 2, a wall at y = 3 is skipped, and one at y = 2 is measured at exactly 2 and passes.
inline bool pathKeeps(const std::vector<Wall>& walls, PlanePoint a, PlanePoint b, double room) {
  const double left = std::min(a.x, b.x) - room, right = std::max(a.x, b.x) + room;
  const double low = std::min(a.y, b.y) - room, high = std::max(a.y, b.y) + room;
  for (const Wall& w : walls) {
    if (std::max(w.x1, w.x2) < left || std::min(w.x1, w.x2) > right || std::max(w.y1, w.y2) < low ||
        std::min(w.y1, w.y2) > high)
      continue;
    if (segmentDistance(a, b, end(w, 0), end(w, 1)) < room) return false;
  }
  return true;
}

// A place the path may turn or end at. `room` is the distance from walls that a leg touching this
// node must keep; it is below the full clearance where the start or the gate is tight.
struct Node {
  PlanePoint at;
  double room;
  bool gate;
  bool middle = false;
};

inline std::vector<Node> graphNodes(const Level& level, double clearance) {
  const std::vector<Wall>& walls = level.walls;
  // Corners are placed at exactly the clearance from a wall, so rounding could put them a hair
  // inside; this slack keeps them usable.
  const double tolerance = clearance * 1e-6;
  std::vector<Node> nodes;
  const PlanePoint start{level.startX, level.startY};
  // The start must stay node 0, as planRoute relies on it. Its room shrinks to what is there, or a
  // start close to a wall would have no leg out.
  nodes.push_back({start, std::min(clearance, pointClearance(walls, start)) - tolerance, false});
  std::vector<std::pair<PlanePoint, double>> ends;
  for (const Wall& w : walls) {
    for (bool second : {false, true}) {
      const PlanePoint p = end(w, second);
      // Walls that share an end give it one set of corners, turned to the direction of the first
      // wall listed. Only exactly equal coordinates count as shared.
      if (std::none_of(ends.begin(), ends.end(),
                       [&](const auto& e) { return e.first.x == p.x && e.first.y == p.y; }))
        ends.push_back({p, std::atan2(w.y2 - w.y1, w.x2 - w.x1)});
    }
  }
  auto addCorner = [&](PlanePoint p, double angle, double radius) {
    const PlanePoint corner{p.x + radius * std::cos(angle), p.y + radius * std::sin(angle)};
    if (pointClearance(walls, corner) >= clearance - tolerance)
      nodes.push_back({corner, clearance - tolerance, false});
  };
  // An octagon drawn around a circle of radius `clearance` has its corners at clearance / cos(22.5
  // degrees), so the legs between neighbouring corners just touch the circle. For clearance 10 the
  // corners lie about 10.82 out.
  const double octagon = 1 / std::cos(std::numbers::pi / 8);
  for (const auto& [p, direction] : ends) {
    for (int k = 0; k < 8; ++k)
      addCorner(p, direction + k * (2 * std::numbers::pi / 8), clearance * octagon);
    // The corners of a square set along the wall, about 14.14 out for clearance 10: a leg parallel
    // to the wall can turn past its end and still keep the clearance.
    for (int k = 0; k < 4; ++k)
      addCorner(p, direction + std::numbers::pi / 4 + k * std::numbers::pi / 2,
                clearance * std::sqrt(2.0));
  }
  const Wall& g = level.finish;
  // Seven points inside the gate, its ends left out; i == 4 is the middle. A narrow gate lowers
  // the room, but a point with a third of the clearance or less is dropped: for clearance 9, room
  // 4 stays and room 3 goes.
  for (int i = 1; i < 8; ++i) {
    const double f = static_cast<double>(i) / 8;
    const PlanePoint p{g.x1 + f * (g.x2 - g.x1), g.y1 + f * (g.y2 - g.y1)};
    const double room = std::min(clearance, pointClearance(walls, p));
    if (room > clearance / 3) nodes.push_back({p, room - tolerance, true, i == 4});
  }
  return nodes;
}

// A* over the corners, every pair tested against every wall.
inline std::vector<RoutePoint> planRoute(const Level& level, double clearance) {
  const std::vector<Node> nodes = graphNodes(level, clearance);
  const std::size_t n = nodes.size();
  std::vector<double> toGate(n);
  // The straight distance to the gate never exceeds the remaining path, which A* needs to find the
  // cheapest route.
  for (std::size_t i = 0; i < n; ++i)
    toGate[i] = pointSegmentDistance(nodes[i].at, end(level.finish, 0), end(level.finish, 1));
  std::vector<double> cost(n, std::numeric_limits<double>::infinity());
  std::vector<std::size_t> previous(n, n);
  std::vector<bool> done(n, false);
  using Entry = std::pair<double, std::size_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  cost[0] = 0;
  open.push({0, 0});
  // The gate's middle if a path reaches it, else the first other gate point.
  const bool middleOpen =
      std::any_of(nodes.begin(), nodes.end(), [](const Node& node) { return node.middle; });
  std::size_t reached = n, aside = n;
  while (!open.empty()) {
    const std::size_t i = open.top().second;
    open.pop();
    const double c = cost[i];
    // A node is pushed again when a cheaper way to it turns up; its older entries are skipped
    // here.
    if (done[i]) continue;
    done[i] = true;
    if (nodes[i].gate) {
      if (nodes[i].middle || !middleOpen) {
        reached = i;
        break;
      }
      // The cheapest side point is kept in case the middle proves unreachable. Gate nodes are not
      // expanded, so no path runs on through the gate.
      if (aside == n) aside = i;
      continue;
    }
    for (std::size_t j = 1; j < n; ++j) {
      if (done[j]) continue;
      const PlanePoint a = nodes[i].at, b = nodes[j].at;
      // Each leg that leaves a corner costs 0.25 extra, so of two routes of nearly equal length
      // the one with fewer turns wins. Three legs of 10 cost 30.5.
      const double step = std::hypot(b.x - a.x, b.y - a.y) + (i == 0 ? 0 : 0.25);
      if (c + step >= cost[j]) continue;
      // The smaller room of the two ends applies, and this wall scan comes after the cheaper cost
      // test.
      if (!pathKeeps(level.walls, a, b, std::min(nodes[i].room, nodes[j].room))) continue;
      cost[j] = c + step;
      previous[j] = i;
      open.push({cost[j] + toGate[j], j});
    }
  }
  if (reached == n) reached = aside;
  if (reached == n) return {};
  std::vector<std::size_t> path;
  // Walks back to the start, leaving out both the start and the gate point; a direct leg gives an
  // empty path.
  for (std::size_t i = previous[reached]; i != 0; i = previous[i]) path.push_back(i);
  std::reverse(path.begin(), path.end());
  std::vector<RoutePoint> route;
  for (std::size_t i : path)
    route.push_back({true, nodes[i].at.x * level.scale, nodes[i].at.y * level.scale});
  route.push_back({false, nodes[reached].at.x * level.scale, nodes[reached].at.y * level.scale});
  return route;
}

// Every probe of every pose against every wall; the first of equal distances
// wins. A distance that is not a number (a wall out of range) is no approach.
inline ClosestApproach closestApproach(const Level& level, const ShipModel& ship,
                                       const std::vector<FlightPose>& path) {
  ClosestApproach best;
  best.fromCentre = ship.hullPoints.empty();
  auto consider = [&](const FlightPose& pose, PlanePoint centre, PlanePoint tip, std::size_t hull) {
    for (std::size_t i = 0; i < level.walls.size(); ++i) {
      const Wall& w = level.walls[i];
      PlanePoint onWall;
      const double d = segmentDistance(centre, tip, end(w, 0), end(w, 1), &onWall);
      // The strict comparison keeps the earliest pose, then the lowest hull point, then the lowest
      // wall among equals.
      if (std::isnan(d) || (best.found && !(d < best.distance))) continue;
      best.found = true;
      best.distance = d;
      best.wall = i;
      best.hullPoint = hull;
      best.wallX = onWall.x;
      best.wallY = onWall.y;
      best.ms = pose.ms;
    }
  };
  for (const FlightPose& pose : path) {
    const PlanePoint centre{pose.state.x, pose.state.y};
    // A ship without hull points is measured as its centre alone, a segment of no length.
    if (best.fromCentre) consider(pose, centre, centre, 0);
    for (std::size_t h = 0; h < ship.hullPoints.size(); ++h) {
      const ProbePoint tip = probePoint(pose.state, ship.hullPoints[h]);
      consider(pose, centre, {tip.px, tip.py}, h);
    }
  }
  return best;
}

}  // namespace plain
