#include "pilot/route_steering.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "pilot/braking.h"

namespace {

constexpr double kCrossBackMs = 1200;  // steering back onto the leg's line
constexpr double kCrossSpeedCap = 6e-5;
constexpr double kStopMargin = 0.004;  // aim to stop this far short of a stop point
constexpr double kReachedSpeed = 3e-5;
// Short of a stop point but at rest, where the braking curve asks too little
// to be worth a thrust, the ship still creeps on at this speed, or at the
// least a press held for the pilot's least gap gives, when that is less.
constexpr double kCreepSpeed = 4e-5;
constexpr double kLeastCreepSpeed = 2e-5;
constexpr double kThrustOff = 8e-6;
constexpr double kAimFollows = 2e-5;
constexpr double kTurningSpin =
    0.005;  // degrees per ms: 5 a second  // below this velocity error the aim stays put

// The least time in which full spin either way brings a heading error `x`
// (degrees) turning at `v` (degrees per ms) to rest at zero.
double timeToRest(double x, double v, double a) {
  if (x + v * std::fabs(v) / (2 * a) > 0)
    return (v + 2 * std::sqrt(std::max(0.0, v * v / 2 + a * x))) / a;
  return (-v + 2 * std::sqrt(std::max(0.0, v * v / 2 - a * x))) / a;
}

double turnOf(const FlightKeys& keys, double turn) {
  return keys.left ? turn : keys.right ? -turn : 0;
}

// The spin key to hold: the one after which, held as long as it must be,
// the heading can come to rest on the aim soonest. Keeping the held key
// costs only a step, for it can be let go at the next.
FlightKeys chooseSpin(double error, double spin, const FlightKeys& held, double holdMs,
                      double stepMs, double turn, double aimDeg) {
  const std::array<FlightKeys, 3> options{FlightKeys{}, FlightKeys{false, true, false},
                                          FlightKeys{false, false, true}};
  FlightKeys best;
  double bestTime = 0;
  bool first = true;
  // Holding no spin key while the heading is too far off to thrust and the
  // ship is not already turning towards the aim changes nothing worth
  // having; a pilot with a long least gap would put the turn off for good.
  const bool drifting = error * spin > 0 && std::fabs(spin) > kTurningSpin;
  const bool stalled = !held.left && !held.right && std::fabs(error) >= aimDeg && !drifting;
  for (const FlightKeys& option : options) {
    const bool kept = option.left == held.left && option.right == held.right;
    if (kept && stalled) continue;
    const double h = kept ? stepMs : holdMs;
    const double u = turnOf(option, turn);
    const double x = -error + spin * h + u * h * h / 2;
    const double time = h + timeToRest(x, spin + u * h, turn);
    if (first || time < bestTime - (kept ? -1e-9 : 1e-9)) {
      best = option;
      bestTime = time;
      first = false;
    }
  }
  return best;
}

}  // namespace

SteeringState startSteering(const ShipState& start) {
  SteeringState steering;
  steering.fromX = start.x;
  steering.fromY = start.y;
  steering.aim = start.angle;
  return steering;
}

FlightKeys steerAlongRoute(SteeringState& steering, const std::vector<RoutePoint>& route,
                           double scale, const ShipState& belief, const FlightKeys& held,
                           double holdMs, double stepMs, const SteeringModel& model) {
  // The least speed a press can give is what one held for the least gap
  // gives: creeping towards a stop any slower cannot be done.
  const double creep = std::clamp(holdMs * model.thrust, kLeastCreepSpeed, kCreepSpeed);
  const double thrustOn = std::min(model.driftCorrected, 0.75 * creep);
  const ShipState& st = belief;
  const RoutePoint* target = &route[steering.next];
  double tx = target->x / scale, ty = target->y / scale;
  const double speedNow = std::hypot(st.vx, st.vy);
  const bool reached =
      target->stop ? std::hypot(tx - st.x, ty - st.y) < kStopReach && speedNow < kReachedSpeed
                   : false;
  if (reached && steering.next + 1 < route.size()) {
    steering.fromX = tx;
    steering.fromY = ty;
    ++steering.next;
    target = &route[steering.next];
    tx = target->x / scale;
    ty = target->y / scale;
  }
  const double legLength = std::hypot(tx - steering.fromX, ty - steering.fromY);
  const double ux = legLength < 1e-9 ? 0 : (tx - steering.fromX) / legLength;
  const double uy = legLength < 1e-9 ? 1 : (ty - steering.fromY) / legLength;
  const double nx = -uy, ny = ux;
  const double along = (tx - st.x) * ux + (ty - st.y) * uy;
  const double across = (st.x - steering.fromX) * nx + (st.y - steering.fromY) * ny;
  if (!target->stop && along < 0 && steering.next + 1 < route.size()) {
    steering.fromX = tx;
    steering.fromY = ty;
    ++steering.next;
  }

  // The wanted velocity: along the leg, slow enough to stop in time, and
  // back towards the leg's line.
  const double speed =
      target->stop
          ? std::copysign(
                std::min(model.topSpeed,
                         std::max(brakingSpeed(std::fabs(along) - kStopMargin,
                                               kBareFlipMs + model.brakingMarginMs, model.thrust),
                                  std::fabs(along) > kStopReach ? creep : 0.0)),
                along)
          : model.topSpeed;
  const double back = std::clamp(-across / kCrossBackMs, -kCrossSpeedCap, kCrossSpeedCap);
  const double dvx = speed * ux + back * nx - st.vx;
  const double dvy = speed * uy + back * ny - st.vy;
  const double dv = std::hypot(dvx, dvy);
  if (dv > kAimFollows) {
    steering.aim = std::atan2(dvy, dvx) * (180 / kPi) - 90;
    steering.aim += 360 * std::nearbyint((st.angle - steering.aim) / 360);
  }
  const double error = steering.aim - st.angle;

  // Thrust while facing the aim and short of the wanted velocity along the
  // heading; a thrust once begun runs on until the shortfall is small.
  const double theta = ((st.angle + 90) / 180) * kPi;
  const double shortfall = dvx * std::cos(theta) + dvy * std::sin(theta);
  steering.thrusting =
      std::fabs(error) < model.aimDeg && shortfall > (steering.thrusting ? kThrustOff : thrustOn);

  FlightKeys keys = chooseSpin(error, st.spin, held, holdMs, stepMs, model.turn, model.aimDeg);
  keys.up = steering.thrusting;
  return keys;
}
