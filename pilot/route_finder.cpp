#include "pilot/route_finder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "pilot/person_pilot.h"
#include "pilot/segment_distance.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Each corner of the path is one more stop: worth this much length (world
// units), so that a path of fewer legs wins over one barely shorter.
constexpr double kStopCost = 0.25;

// Corner points sit on an octagon round each wall end, far enough out that
// its sides too keep the clearance from that end.
constexpr int kCornerDirections = 8;
constexpr double kPiExact = 3.14159265358979323846;  // geometry only, not the game's kPi
const double kOctagonRadius = 1 / std::cos(kPiExact / kCornerDirections);

// The most walls a level may have for the route finder.
constexpr std::size_t kMostWalls = 1000;

// Points along the gate where the path may meet it, as fractions of its length.
constexpr int kGateSamples = 8;

PlanePoint from(const Wall& w, bool second) {
  return second ? PlanePoint{w.x2, w.y2} : PlanePoint{w.x1, w.y1};
}

double pointClearance(const std::vector<Wall>& walls, PlanePoint p) {
  double best = kInfinity;
  for (const Wall& w : walls)
    best = std::min(best, pointSegmentDistance(p, from(w, 0), from(w, 1)));
  return best;
}

bool pathKeeps(const std::vector<Wall>& walls, PlanePoint a, PlanePoint b, double room) {
  const double left = std::min(a.x, b.x) - room, right = std::max(a.x, b.x) + room;
  const double low = std::min(a.y, b.y) - room, high = std::max(a.y, b.y) + room;
  for (const Wall& w : walls) {
    // A wall wholly outside the path's box widened by the room keeps it.
    if (std::max(w.x1, w.x2) < left || std::min(w.x1, w.x2) > right || std::max(w.y1, w.y2) < low ||
        std::min(w.y1, w.y2) > high)
      continue;
    if (segmentDistance(a, b, from(w, 0), from(w, 1)) < room) return false;
  }
  return true;
}

struct Node {
  PlanePoint at;
  double room;  // the clearance the paths to and from it must keep
  bool gate;
};

std::vector<Node> graphNodes(const Level& level, double clearance) {
  const std::vector<Wall>& walls = level.walls;
  const double tolerance = clearance * 1e-6;
  std::vector<Node> nodes;
  const PlanePoint start{level.startX, level.startY};
  nodes.push_back({start, std::min(clearance, pointClearance(walls, start)) - tolerance, false});

  // Wall ends, each once, with the direction of a wall that ends there.
  std::vector<std::pair<PlanePoint, double>> ends;
  for (const Wall& w : walls) {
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
    if (pointClearance(walls, corner) >= clearance - tolerance)
      nodes.push_back({corner, clearance - tolerance, false});
  };
  for (const auto& [p, direction] : ends) {
    const double step = 2 * kPiExact / kCornerDirections;
    for (int k = 0; k < kCornerDirections; ++k)
      addCorner(p, direction + k * step, clearance * kOctagonRadius);
    // The corners of the square about the end: where the path turns round a
    // right-angled corner, or round a free end, in one stop instead of three.
    for (int k = 0; k < 4; ++k)
      addCorner(p, direction + kPiExact / 4 + k * kPiExact / 2, clearance * std::sqrt(2.0));
  }

  // The gate is met on the line from the last corner; the ship's nose
  // touches it before the centre gets there, so its own reach is room enough.
  const Wall& g = level.finish;
  for (int i = 1; i < kGateSamples; ++i) {
    const double f = static_cast<double>(i) / kGateSamples;
    const PlanePoint p{g.x1 + f * (g.x2 - g.x1), g.y1 + f * (g.y2 - g.y1)};
    const double room = std::min(clearance, pointClearance(walls, p));
    if (room > clearance / 3) nodes.push_back({p, room - tolerance, true});
  }
  return nodes;
}

}  // namespace

double hullRadius(const ShipModel& ship) {
  double radius = 0;
  for (const HullPoint& h : ship.hullPoints) radius = std::max(radius, std::fabs(h.distance));
  return radius;
}

std::vector<RoutePoint> planRoute(const Level& level, double clearance) {
  const std::vector<Node> nodes = graphNodes(level, clearance);
  const std::size_t n = nodes.size();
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
  std::size_t reached = n;
  while (!open.empty()) {
    const std::size_t i = open.top().second;
    open.pop();
    const double c = cost[i];
    if (done[i]) continue;
    done[i] = true;
    if (nodes[i].gate) {
      reached = i;
      break;
    }
    for (std::size_t j = 1; j < n; ++j) {
      if (done[j]) continue;
      const PlanePoint a = nodes[i].at, b = nodes[j].at;
      const double step = std::hypot(b.x - a.x, b.y - a.y) + (i == 0 ? 0 : kStopCost);
      if (c + step >= cost[j]) continue;
      if (!pathKeeps(level.walls, a, b, std::min(nodes[i].room, nodes[j].room))) continue;
      cost[j] = c + step;
      previous[j] = i;
      open.push({cost[j] + toGate[j], j});
    }
  }
  if (reached == n) return {};

  std::vector<std::size_t> path;
  for (std::size_t i = previous[reached]; i != 0; i = previous[i]) path.push_back(i);
  std::reverse(path.begin(), path.end());
  const double scale = level.scale;
  std::vector<RoutePoint> route;
  for (std::size_t i : path) route.push_back({true, nodes[i].at.x * scale, nodes[i].at.y * scale});

  // Beyond the gate, straight on from the last leg.
  const PlanePoint last = path.empty() ? nodes[0].at : nodes[path.back()].at;
  const PlanePoint gate = nodes[reached].at;
  const double length = std::hypot(gate.x - last.x, gate.y - last.y);
  if (length == 0) return {};
  const double beyond = std::max(2 * clearance, 0.05) / length;
  route.push_back({false, (gate.x + (gate.x - last.x) * beyond) * scale,
                   (gate.y + (gate.y - last.y) * beyond) * scale});
  return route;
}

std::string routeFinderRefusal(const GameSession& start) {
  const double reach = hullRadius(start.ship);
  if (reach <= 0 || !std::isfinite(reach))
    return "the ship has no hull points, so nothing can touch the gate";
  // The search grows with the square of the corners; past this many walls it
  // would run for minutes.
  if (start.level.walls.size() > kMostWalls)
    return "the level has " + std::to_string(start.level.walls.size()) +
           " walls; the route finder takes at most " + std::to_string(kMostWalls);
  return {};
}

FoundFlight flyAlong(const GameSession& start, const std::vector<RoutePoint>& route) {
  FoundFlight found;
  found.fault = routeFinderRefusal(start);
  if (!found.fault.empty()) return found;
  if (route.empty()) {
    found.fault = "the route has no points";
    return found;
  }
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
  return found;
}

FoundFlight findFlight(const GameSession& start) {
  FoundFlight found;
  found.fault = routeFinderRefusal(start);
  if (!found.fault.empty()) return found;
  const double reach = hullRadius(start.ship);
  // Room for the ship to swing about its centre, and more for the
  // autopilot straying from its line.
  const double clearances[] = {3.0 * reach, 2.2 * reach, 1.6 * reach, 1.25 * reach};
  bool planned = false;
  for (double clearance : clearances) {
    const std::vector<RoutePoint> route = planRoute(start.level, clearance);
    if (route.empty()) continue;
    planned = true;
    FoundFlight flown = flyAlong(start, route);
    if (flown.found) {
      flown.clearance = clearance;
      return flown;
    }
    found.fault = flown.fault;
  }
  if (!planned)
    found.fault = "no path keeps the ship clear of the walls from the start to the gate";
  else
    found.fault = "the autopilot flew no planned path to the gate; last: " + found.fault;
  return found;
}

std::vector<RoutePoint> findRoute(const GameSession& start) { return findFlight(start).route; }
