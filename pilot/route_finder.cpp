#include "pilot/route_finder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <queue>
#include <utility>

#include "pilot/keyed_step.h"
#include "pilot/open_regions.h"
#include "pilot/person_pilot.h"
#include "pilot/segment_distance.h"
#include "pilot/wall_grid.h"
#include "sim/collision.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Each corner of the path is one more stop: worth this much length (world
// units), so that a path of fewer legs wins over one barely shorter.
constexpr double kStopCost = 0.25;

// Corner points sit on an octagon round each wall end, far enough out that
// its sides too keep the clearance from that end.
constexpr int kCornerDirections = 8;
const double kOctagonRadius = 1 / std::cos(std::numbers::pi / kCornerDirections);

// The most walls a level may have for the route finder.
constexpr std::size_t kMostWalls = 1000;

// Below this many corners the search is quick anyway: the open regions
// would cost more than they save.
constexpr std::size_t kFewestForRegions = 256;

// Points along the gate where the path may meet it, as fractions of its length.
constexpr int kGateSamples = 8;

PlanePoint from(const Wall& w, bool second) {
  return second ? PlanePoint{w.x2, w.y2} : PlanePoint{w.x1, w.y1};
}

// The least distance from p to a wall, when some wall is nearer than
// `most`; otherwise no less than `most`. Compared with `most` or anything
// below it, it answers as the distance to the nearest of all walls would.
double clearanceWithin(const WallGrid& grid, PlanePoint p, double most) {
  double best = kInfinity;
  grid.visitNear(p, p, most, [&](std::size_t i) {
    const Wall& w = grid.walls()[i];
    best = std::min(best, pointSegmentDistance(p, from(w, 0), from(w, 1)));
    return true;
  });
  return best;
}

// Below this share of the coordinates' size, a wall's distance from the
// path's line is never taken as beyond the room: far more than rounding.
constexpr double kLineMargin = 1e-9;

// `blocker`, when it names a wall, is tried first, and names the wall found
// in the way of a path that is not kept: paths from one corner towards
// nearby others are mostly blocked by one wall.
bool pathKeeps(const WallGrid& grid, PlanePoint a, PlanePoint b, double room,
               std::size_t& blocker) {
  const double left = std::min(a.x, b.x) - room, right = std::max(a.x, b.x) + room;
  const double low = std::min(a.y, b.y) - room, high = std::max(a.y, b.y) + room;
  auto keeps = [&](const Wall& w) {
    // A wall wholly outside the path's box widened by the room keeps it.
    if (std::max(w.x1, w.x2) < left || std::min(w.x1, w.x2) > right || std::max(w.y1, w.y2) < low ||
        std::min(w.y1, w.y2) > high)
      return true;
    return !segmentsNearerThan(a, b, from(w, 0), from(w, 1), room);
  };
  if (blocker < grid.walls().size() && !keeps(grid.walls()[blocker])) return false;
  // Which side of the path's line a point lies on, times the path's length.
  const double ux = b.x - a.x, uy = b.y - a.y;
  auto side = [&](double x, double y) { return ux * (y - a.y) - uy * (x - a.x); };
  const double length = std::hypot(ux, uy);
  const double size = std::fabs(a.x) + std::fabs(a.y) + std::fabs(b.x) + std::fabs(b.y) + room;
  // A wall with both ends farther from the line than the room, on one side,
  // keeps the path too, and costs no distance.
  auto farOff = [&](const Wall& w) {
    if (!(length > 0 && length < kInfinity)) return false;
    const double reach = (room + kLineMargin * (size + std::fabs(w.x1) + std::fabs(w.y1) +
                                                std::fabs(w.x2) + std::fabs(w.y2))) *
                         length;
    const double s1 = side(w.x1, w.y1), s2 = side(w.x2, w.y2);
    return (s1 > reach && s2 > reach) || (s1 < -reach && s2 < -reach);
  };
  // Most paths that fail cross a wall: first the walls across the line
  // itself, in the few cells it passes, then all in the room about it.
  auto across = [&](std::size_t i) {
    const Wall& w = grid.walls()[i];
    if (side(w.x1, w.y1) * side(w.x2, w.y2) > 0 || keeps(w)) return true;
    blocker = i;
    return false;
  };
  auto near = [&](std::size_t i) {
    const Wall& w = grid.walls()[i];
    if (farOff(w) || keeps(w)) return true;
    blocker = i;
    return false;
  };
  return grid.visitNear(a, b, 0, across) && grid.visitNear(a, b, room, near);
}

struct Node {
  PlanePoint at;
  double room;  // the clearance the paths to and from it must keep
  bool gate;
  bool middle = false;  // the gate's middle, the point a route aims for
};

std::vector<Node> graphNodes(const Level& level, const WallGrid& walls, double clearance) {
  const double tolerance = clearance * 1e-6;
  std::vector<Node> nodes;
  const PlanePoint start{level.startX, level.startY};
  nodes.push_back(
      {start, std::min(clearance, clearanceWithin(walls, start, clearance)) - tolerance, false});

  // Wall ends, each once, with the direction of a wall that ends there.
  std::vector<std::pair<PlanePoint, double>> ends;
  for (const Wall& w : level.walls) {
    for (bool second : {false, true}) {
      const PlanePoint p = from(w, second);
      const bool known = std::any_of(ends.begin(), ends.end(), [&](const auto& e) {
        return e.first.x == p.x && e.first.y == p.y;
      });
      if (!known) ends.push_back({p, std::atan2(w.y2 - w.y1, w.x2 - w.x1)});
    }
  }
  auto addCorner = [&](PlanePoint p, double angle, double radius) {
    const PlanePoint corner{p.x + radius * std::cos(angle), p.y + radius * std::sin(angle)};
    if (clearanceWithin(walls, corner, clearance - tolerance) >= clearance - tolerance)
      nodes.push_back({corner, clearance - tolerance, false});
  };
  for (const auto& [p, direction] : ends) {
    const double step = 2 * std::numbers::pi / kCornerDirections;
    for (int k = 0; k < kCornerDirections; ++k)
      addCorner(p, direction + k * step, clearance * kOctagonRadius);
    // The corners of the square about the end: where the path turns round a
    // right-angled corner, or round a free end, in one stop instead of three.
    for (int k = 0; k < 4; ++k)
      addCorner(p, direction + std::numbers::pi / 4 + k * std::numbers::pi / 2,
                clearance * std::sqrt(2.0));
  }

  // The gate is met on the line from the last corner; the ship's nose
  // touches it before the centre gets there, so its own reach is room enough.
  const Wall& g = level.finish;
  for (int i = 1; i < kGateSamples; ++i) {
    const double f = static_cast<double>(i) / kGateSamples;
    const PlanePoint p{g.x1 + f * (g.x2 - g.x1), g.y1 + f * (g.y2 - g.y1)};
    const double room = std::min(clearance, clearanceWithin(walls, p, clearance));
    if (room > clearance / 3) nodes.push_back({p, room - tolerance, true, 2 * i == kGateSamples});
  }
  return nodes;
}

// Which corners may lie on a path to the gate. Every leg but the first keeps
// at least the least room of the corners and gate points, so a path from
// the first corner on stays in one open region: a corner outside the
// gate's regions leads nowhere, and the search passes over it.
std::vector<bool> mayLeadToGate(const Level& level, const std::vector<Node>& nodes) {
  std::vector<bool> useful(nodes.size(), true);
  if (nodes.size() < kFewestForRegions) return useful;
  double room = kInfinity;
  std::vector<PlanePoint> points;
  for (std::size_t j = 1; j < nodes.size(); ++j) {
    if (std::isnan(nodes[j].room)) return useful;
    room = std::min(room, nodes[j].room);
    points.push_back(nodes[j].at);
  }
  const OpenRegions regions(level.walls, room, points);
  std::vector<std::uint32_t> gateRegions;
  for (const Node& node : nodes) {
    if (!node.gate) continue;
    const std::uint32_t region = regions.regionOf(node.at);
    if (region == OpenRegions::kUnknown) return useful;
    gateRegions.push_back(region);
  }
  std::sort(gateRegions.begin(), gateRegions.end());
  for (std::size_t j = 1; j < nodes.size(); ++j) {
    const std::uint32_t region = regions.regionOf(nodes[j].at);
    useful[j] = region == OpenRegions::kUnknown ||
                std::binary_search(gateRegions.begin(), gateRegions.end(), region);
  }
  return useful;
}

}  // namespace

double hullRadius(const ShipModel& ship) {
  double radius = 0;
  for (const HullPoint& h : ship.hullPoints) radius = std::max(radius, std::fabs(h.distance));
  return radius;
}

std::vector<RoutePoint> planRoute(const Level& level, double clearance,
                                  const SearchProgress& progress) {
  const WallGrid walls(level.walls);
  const std::vector<Node> nodes = graphNodes(level, walls, clearance);
  const std::size_t n = nodes.size();
  const std::vector<bool> useful = mayLeadToGate(level, nodes);
  // A*: no path to the gate is shorter than the straight way to its line.
  const PlanePoint gateA = from(level.finish, 0), gateB = from(level.finish, 1);
  std::vector<double> toGate(n);
  for (std::size_t i = 0; i < n; ++i) toGate[i] = pointSegmentDistance(nodes[i].at, gateA, gateB);
  std::vector<double> cost(n, kInfinity);
  std::vector<std::size_t> previous(n, n);
  std::vector<bool> done(n, false);
  using Entry = std::pair<double, std::size_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  cost[0] = 0;
  open.push({0, 0});
  // A route flies through the gate's middle, as people aim; the other
  // points along the gate are for a middle no path reaches. The first of
  // them that the search meets is kept while it goes on for the middle.
  const bool middleOpen =
      std::any_of(nodes.begin(), nodes.end(), [](const Node& node) { return node.middle; });
  std::size_t reached = n, aside = n, expanded = 0;
  while (!open.empty()) {
    const std::size_t i = open.top().second;
    open.pop();
    const double c = cost[i];
    if (done[i]) continue;
    done[i] = true;
    if (nodes[i].gate) {
      if (nodes[i].middle || !middleOpen) {
        reached = i;
        break;
      }
      if (aside == n) aside = i;
      continue;
    }
    if (progress && ++expanded % 64 == 0)
      progress(static_cast<double>(expanded) / n, "searching the corners");
    const double stopCost = i == 0 ? 0 : kStopCost;
    std::size_t blocker = level.walls.size();
    for (std::size_t j = 1; j < n; ++j) {
      if (done[j] || !useful[j]) continue;
      const PlanePoint a = nodes[i].at, b = nodes[j].at;
      const double dx = b.x - a.x, dy = b.y - a.y;
      // The straight way is at least the longer of its two sides, so a
      // corner that this cannot make cheaper is passed over without the
      // square root.
      if (std::isfinite(dx) && std::isfinite(dy) &&
          c + (std::max(std::fabs(dx), std::fabs(dy)) + stopCost) >= cost[j])
        continue;
      // A corner not reached yet is made cheaper by any finite way, so its
      // square root waits for the path: most paths are blocked. (Only the
      // blocker hint depends on the order, never an answer.)
      const bool costed = cost[j] < kInfinity;
      double step = costed ? std::hypot(dx, dy) + stopCost : 0;
      if (costed && c + step >= cost[j]) continue;
      if (!pathKeeps(walls, a, b, std::min(nodes[i].room, nodes[j].room), blocker)) continue;
      if (!costed) step = std::hypot(dx, dy) + stopCost;
      if (c + step >= cost[j]) continue;
      cost[j] = c + step;
      previous[j] = i;
      open.push({cost[j] + toGate[j], j});
    }
  }
  if (reached == n) reached = aside;
  if (reached == n) return {};

  std::vector<std::size_t> path;
  for (std::size_t i = previous[reached]; i != 0; i = previous[i]) path.push_back(i);
  std::reverse(path.begin(), path.end());
  const double scale = level.scale;
  std::vector<RoutePoint> route;
  for (std::size_t i : path) route.push_back({true, nodes[i].at.x * scale, nodes[i].at.y * scale});
  // Through the gate: the ship touches it before its centre gets there.
  route.push_back({false, nodes[reached].at.x * scale, nodes[reached].at.y * scale});
  return route;
}

namespace {

// Why the ship's hull cannot be flown, or empty when it can.
std::string hullFault(const ShipModel& ship, double levelScale) {
  if (ship.hullPoints.empty()) return "the ship has no hull points, so nothing can touch the gate";
  const double reach = hullRadius(ship);
  if (std::isfinite(reach) && reach > 0) return {};
  char scale[32];
  std::snprintf(scale, sizeof scale, "%g", levelScale);
  if (reach == 0)
    return "the ship's " + std::to_string(ship.hullPoints.size()) +
           " hull points all lie at its centre, so nothing can touch the gate";
  return "the ship's " + std::to_string(ship.hullPoints.size()) +
         " hull points lie beyond the range of numbers once divided by the level's scale of " +
         scale + ": a scale that small cannot be flown";
}

FoundFlight refusal(NoFlight why, std::string fault, std::size_t wall = 0) {
  FoundFlight found;
  found.why = why;
  found.fault = std::move(fault);
  found.wall = wall;
  return found;
}

}  // namespace

FoundFlight refusedFlight(const GameSession& start) {
  if (std::string fault = hullFault(start.ship, start.level.scale); !fault.empty())
    return refusal(NoFlight::NoHull, std::move(fault));
  // The search grows with the square of the corners; past this many walls it
  // would run for minutes.
  if (start.level.walls.size() > kMostWalls) {
    return refusal(NoFlight::TooManyWalls,
                   "the level has " + std::to_string(start.level.walls.size()) +
                       " walls; the route finder takes at most " + std::to_string(kMostWalls));
  }
  // The game puts a ship that touches a wall back at its start, every step.
  if (hitsWall(start)) {
    const std::size_t wall = touchedWallAt(start.level, start.ship, start.state);
    return refusal(NoFlight::StartInWall,
                   "the ship touches wall " + std::to_string(wall + 1) +
                       " at its start, so it is put back there in every step",
                   wall);
  }
  return {};
}

FoundFlight flyAlong(const GameSession& start, const std::vector<RoutePoint>& route) {
  FoundFlight found = refusedFlight(start);
  if (found.why != NoFlight::None) return found;
  constexpr double kSpeeds[] = {3e-4, 1.8e-4, 1e-4};  // world units per ms
  constexpr std::int64_t kMaxMs = 300000;
  for (double speed : kSpeeds) {
    PilotProfile autopilot = kPerfectPilot;
    autopilot.cruise = speed / kCruiseSpeed;
    GameSession flying = start;
    const PersonTrial flown = flyAsPerson(flying, route, autopilot, 0, kMaxMs);
    if (!flown.arrived) {
      found.fault = flown.fault;
      continue;
    }
    // What is written must arrive as a timeline as well.
    const std::vector<FlightKeys> keys = keysByStep(flown, kFlightStepMs);
    Flight flight;
    std::string error;
    if (!parseFlight("route", timelineText(keys), flight, error)) {
      found.fault = error;
      continue;
    }
    GameSession replay = start;
    const FlightReport report = flyTimeline(replay, flight);
    if (!report.arrived) {
      found.fault = report.fault;
      continue;
    }
    return {true, route, keys, 0, speed, {}};
  }
  found.why = NoFlight::NotFlown;
  return found;
}

FoundFlight findFlight(const GameSession& start, const SearchProgress& progress) {
  FoundFlight found = refusedFlight(start);
  if (found.why != NoFlight::None) return found;
  const double reach = hullRadius(start.ship);
  // Room for the ship to swing about its centre, and more for the
  // autopilot straying from its line.
  const double clearances[] = {3.0 * reach, 2.2 * reach, 1.6 * reach, 1.25 * reach};
  bool planned = false;
  constexpr int kTries = sizeof clearances / sizeof clearances[0];
  for (int k = 0; k < kTries; ++k) {
    const double clearance = clearances[k];
    // Each clearance is a quarter of the work, its search the most of it.
    auto searched = [&](double done, std::string_view stage) {
      progress((k + 0.9 * done) / kTries, stage);
    };
    const std::vector<RoutePoint> route =
        planRoute(start.level, clearance, progress ? SearchProgress(searched) : nullptr);
    if (route.empty()) continue;
    planned = true;
    if (progress) progress((k + 0.9) / kTries, "flying the planned path");
    FoundFlight flown = flyAlong(start, route);
    if (flown.found) {
      flown.clearance = clearance;
      return flown;
    }
    found.fault = flown.fault;
  }
  if (!planned)
    return refusal(NoFlight::NoPath,
                   "no path keeps the ship clear of the walls from the start to the gate");
  return refusal(NoFlight::NotFlown,
                 "the autopilot flew no planned path to the gate; last: " + found.fault);
}

std::vector<RoutePoint> findRoute(const GameSession& start, const SearchProgress& progress) {
  return findFlight(start, progress).route;
}
