#include "pilot/person_pilot.h"

#include <algorithm>
#include <optional>
#include <random>

#include "pilot/flight_loop.h"
#include "pilot/route_steering.h"

namespace {

// What the pilot believes the keys do: the game's own controls, each scaled
// by how far this trial misjudges it.
ShipControls believedControls(const FlightKeys& keys, double thrustBelief, double turnBelief) {
  ShipControls controls;
  controls.thrust = keys.up ? kThrust * thrustBelief : 0;
  controls.turn = keys.left ? kTurn * turnBelief : keys.right ? -kTurn * turnBelief : 0;
  return controls;
}

// Where the ship is now, by the pilot's own reckoning: what it saw at
// `seenMs`, carried on by the game's motion under the keys it chose since
// (as if each had landed when chosen), with the ship as it believes it to be.
ShipState reckonPresent(const ShipState& seen, std::int64_t seenMs, std::int64_t nowMs,
                        const std::vector<KeyChange>& changes, std::int32_t stepMs,
                        double thrustBelief, double turnBelief) {
  ShipState state = seen;
  FlightKeys held;
  auto change = changes.begin();
  for (std::int64_t t = seenMs; t < nowMs; t += stepMs) {
    while (change != changes.end() && change->chosenMs <= t) held = (change++)->keys;
    moveShip(state, believedControls(held, thrustBelief, turnBelief), stepMs);
  }
  return state;
}

// A uniform draw from [-1, 1], the same on every platform.
double unitSpread(std::mt19937_64& noise) {
  return static_cast<double>(noise() >> 11) * (2.0 / 9007199254740992.0) - 1;
}

}  // namespace

PersonTrial flyAsPerson(GameSession& session, const std::vector<RoutePoint>& route,
                        const PilotProfile& pilot, std::uint64_t seed, std::int64_t timeLimitMs) {
  PersonTrial trial;
  if (route.empty()) {
    trial.fault = "the route has no points";
    return trial;
  }
  const PersonLimits& limits = pilot.limits;
  std::mt19937_64 noise(seed);
  trial.thrustBelief = 1 + pilot.misjudge * unitSpread(noise);
  trial.turnBelief = 1 + pilot.misjudge * unitSpread(noise);
  SteeringModel model;
  model.thrust = kThrust * trial.thrustBelief;
  model.turn = kTurn * trial.turnBelief;
  model.topSpeed *= pilot.cruise;
  model.driftCorrected = pilot.driftCorrected;
  model.aimDeg = pilot.aimDeg;
  model.brakingMarginMs = pilot.brakingMarginMs;
  const std::int32_t step = std::max<std::int32_t>(1, limits.stepMs);
  const double hold = std::max(limits.minGapMs, step);
  std::vector<ShipState> seen;  // the pose at the start of each step
  seen.reserve(static_cast<std::size_t>(timeLimitMs / step) + 2);
  SteeringState steering = startSteering(session.state);
  FlightKeys chosen, wanted;
  std::optional<KeyChange> pending;
  std::int64_t lastAppliedMs = -static_cast<std::int64_t>(limits.minGapMs);
  // Key messages reach the game between steps: a press that has landed by
  // the start of a step acts from that step on.
  auto applyLanded = [&](std::int64_t t) {
    if (!pending || pending->landedMs > t) return;
    pending->appliedMs = t;
    wanted = pending->keys;
    trial.changes.push_back(*pending);
    lastAppliedMs = t;
    pending.reset();
  };
  auto decide = [&](std::int64_t t) {
    seen.push_back(session.state);
    applyLanded(t);
    if (pending || t - lastAppliedMs < limits.minGapMs) return wanted;
    const std::int64_t seenIndex = std::max<std::int64_t>(0, (t - limits.delayMs) / step);
    const ShipState belief =
        reckonPresent(seen[static_cast<std::size_t>(seenIndex)], seenIndex * step, t, trial.changes,
                      step, trial.thrustBelief, trial.turnBelief);
    const FlightKeys keys =
        steerAlongRoute(steering, route, session.level.scale, belief, chosen, hold, step, model);
    if (!(keys == chosen)) {
      chosen = keys;
      const std::int64_t late =
          limits.jitterMs > 0 ? static_cast<std::int64_t>(noise() % (limits.jitterMs + 1)) : 0;
      pending = KeyChange{t, t + late, 0, keys};
      applyLanded(t);
    }
    return wanted;
  };
  static_cast<FlightReport&>(trial) = flyLoop(session, decide, {step, timeLimitMs, nullptr});
  if (!trial.arrived)
    trial.fault += ", heading for point " + std::to_string(steering.next + 1) + " of the route";
  return trial;
}

Flight timelineOf(const PersonTrial& trial) {
  Flight flight;
  if (trial.changes.empty() || trial.changes.front().appliedMs > 0)
    flight.entries.push_back({0, {}});
  for (const KeyChange& change : trial.changes)
    flight.entries.push_back({change.appliedMs, change.keys});
  flight.endMs = trial.ms + kTimelineSlackMs;
  return flight;
}

std::vector<FlightKeys> keysByStep(const PersonTrial& trial, std::int32_t stepMs) {
  std::vector<FlightKeys> keys;
  FlightKeys held;
  auto change = trial.changes.begin();
  for (std::int64_t t = 0; t < trial.ms; t += stepMs) {
    while (change != trial.changes.end() && change->appliedMs <= t) held = (change++)->keys;
    keys.push_back(held);
  }
  return keys;
}
