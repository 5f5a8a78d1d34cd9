/*
 * Steers a ship along a route by feedback and writes the keys it used as timeline text. At each
 * step flyRoute works out a wanted velocity from the current leg, turns the ship so that its
 * thrust closes the gap to the real velocity, and passes the keys to stepWithKeys; the session
 * state is then read afresh. parseRoute and routeLine handle the route in level-file units, which
 * flyRoute divides by the level's scale.
 */
#include "pilot/waypoint_autopilot.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "pilot/braking.h"
#include "pilot/keyed_step.h"

bool parseRoute(std::string_view text, std::vector<RoutePoint>& route, std::string& error) {
  route.clear();
  const std::string_view tag = "# route:";
  std::size_t at = text.find(tag);
  if (at == std::string_view::npos) {
    error = "no \"# route:\" line";
    return false;
  }
  std::string_view line = text.substr(at + tag.size());
  line = line.substr(0, line.find('\n'));
  std::istringstream points{std::string(line)};
  std::string item;
  while (std::getline(points, item, ',')) {
    std::istringstream words(item);
    std::string kind, rest;
    RoutePoint p;
    // The last test rejects a fourth word, so "stop 1 2 3" fails. Points read before a bad one
    // stay in route, so go by the return value.
    if (!(words >> kind >> p.x >> p.y) || (kind != "stop" && kind != "pass") || (words >> rest)) {
      error = "route point \"" + item + "\" is not \"stop|pass x y\"";
      return false;
    }
    p.stop = kind == "stop";
    route.push_back(p);
  }
  if (route.empty() || route.back().stop) {
    error = "the route must end with a \"pass\" point beyond the gate";
    return false;
  }
  return true;
}

std::string routeLine(const std::vector<RoutePoint>& route) {
  std::ostringstream line;
  line << "# route:";
  for (std::size_t i = 0; i < route.size(); ++i)
    line << (i ? ", " : " ") << (route[i].stop ? "stop " : "pass ") << route[i].x << " "
         << route[i].y;
  line << "\n";
  return line.str();
}

namespace {

constexpr double kFlipMs = 1400;       // time allowed for turning round before braking
constexpr double kCrossBackMs = 1200;  // steering back onto the leg's line
constexpr double kCrossSpeedCap = 6e-5;
constexpr double kAimToleranceDeg = 5;

}  // namespace

AutopilotResult flyRoute(GameSession& session, const std::vector<RoutePoint>& route,
                         std::int64_t maxMs, const AutopilotLimits& limits) {
  AutopilotResult result;
  if (route.empty()) {
    result.fault = "the route is empty";
    return result;
  }
  const double scale = session.level.scale;
  const ShipState& st = session.state;
  double fromX = st.x, fromY = st.y;  // where the current leg began
  std::size_t next = 0;
  double aim = 0;
  bool thrusting = false;
  FlightKeys held;
  for (std::int64_t t = 0; t < maxMs; t += kFlightStepMs) {
    const RoutePoint& target = route[next];
    const double tx = target.x / scale, ty = target.y / scale;
    const double legLength = std::hypot(tx - fromX, ty - fromY);
    // A leg of no length gets the direction (0, 1), which avoids dividing by zero.
    const double ux = legLength < 1e-9 ? 0 : (tx - fromX) / legLength;
    const double uy = legLength < 1e-9 ? 1 : (ty - fromY) / legLength;
    const double nx = -uy, ny = ux;
    // What is left of the leg, negative once the ship is past the target; copysign below then
    // sends it back to a stop.
    const double along = (tx - st.x) * ux + (ty - st.y) * uy;
    const double across = (st.x - fromX) * nx + (st.y - fromY) * ny;
    // The wanted velocity: along the leg, slow enough to stop in time, and
    // back towards the leg's line.
    const double speed =
        target.stop
            ? std::copysign(
                  std::min(limits.topSpeed, brakingSpeed(std::fabs(along) - 0.002, kFlipMs)), along)
            : limits.topSpeed;
    // A ship 0.024 units off the line is steered back at 2e-5 per ms; from 0.072 units on, the cap
    // of 6e-5 holds.
    const double back = std::clamp(-across / kCrossBackMs, -kCrossSpeedCap, kCrossSpeedCap);
    const double dvx = speed * ux + back * nx - st.vx;
    const double dvy = speed * uy + back * ny - st.vy;
    const double dv = std::hypot(dvx, dvy);
    // Nearly at rest short of a stop, small corrections are worth making:
    // without them the ship would stall there for good.
    const bool creeping = std::hypot(st.vx, st.vy) < 2.5e-5;
    if (dv > (creeping ? 4e-6 : 2e-5)) {
      // Angle 0 thrusts towards +y, hence the 90 taken off.
      aim = std::atan2(dvy, dvx) * (180 / 3.141592653589793) - 90;
      // Picks the turn nearest the ship's angle: at 350 degrees an aim of 10 becomes 370, an error
      // of 20 rather than -340.
      aim += 360 * std::nearbyint((st.angle - aim) / 360);
    }
    const double error = aim - st.angle;
    const double startAt = creeping ? 5e-6 : 4e-5;
    // Thrust starts above startAt but holds until the gap is down to 1e-5, so the key does not
    // flicker around one threshold.
    thrusting = dv > (thrusting ? 1e-5 : startAt) && std::fabs(error) < kAimToleranceDeg;
    // Spin towards the aim, no faster than can still be stopped there.
    const double wantedSpin = std::copysign(std::sqrt(2 * kTurn * std::fabs(error) * 0.85), error);
    FlightKeys keys;
    keys.up = thrusting;
    // Close to the aim and hardly spinning, neither turn key is pressed; otherwise exactly one is.
    if (!(std::fabs(error) < 0.3 && std::fabs(st.spin) < 0.006)) {
      keys.left = st.spin < wantedSpin;
      keys.right = !keys.left;
    }
    result.keys.push_back(keys);
    const KeyedStep step = stepWithKeys(session, held, keys, kFlightStepMs);
    if (step.arrived) {
      result.arrived = true;
      return result;
    }
    if (step.touchedWall) {
      result.fault = "touched a wall at " + std::to_string(t + kFlightStepMs) +
                     " ms, heading for point " + std::to_string(next + 1) + " of the route";
      return result;
    }
    const bool reached = target.stop ? std::hypot(tx - st.x, ty - st.y) < limits.stopRadius &&
                                           std::hypot(st.vx, st.vy) < 2.5e-5
                                     : along < 0;
    // The last point is never left: the ship flies on by it until it arrives, touches a wall or
    // runs out of time.
    if (reached && next + 1 < route.size()) {
      fromX = tx;
      fromY = ty;
      ++next;
    }
  }
  result.fault = "did not reach the gate within " + std::to_string(maxMs) + " ms";
  return result;
}

std::string timelineText(const std::vector<FlightKeys>& keys) {
  constexpr std::int64_t kSlackMs = 1000;
  std::string text;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Only changes get a line: three 10 ms steps of U, then two without keys, give "0 U", "30 -"
    // and "1050 end".
    if (i > 0 && keys[i] == keys[i - 1]) continue;
    std::string word =
        std::string(keys[i].up ? "U" : "") + (keys[i].left ? "L" : "") + (keys[i].right ? "R" : "");
    text += std::to_string(i * kFlightStepMs) + " " + (word.empty() ? "-" : word) + "\n";
  }
  text +=
      std::to_string(static_cast<std::int64_t>(keys.size()) * kFlightStepMs + kSlackMs) + " end\n";
  return text;
}
