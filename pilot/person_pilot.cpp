#include "pilot/person_pilot.h"

#include <algorithm>
#include <optional>
#include <random>

#include "pilot/keyed_step.h"
#include "pilot/route_steering.h"

namespace {

// Where the ship is now, by the pilot's own reckoning: what it saw at
// `seenMs`, carried on by the game's motion under the keys it chose since
// (as if each had landed when chosen). The model is a session of its own,
// so the keys act on it as they act on the game.
ShipState reckonPresent(const ShipState& seen, std::int64_t seenMs, std::int64_t nowMs,
                        const std::vector<KeyChange>& changes, std::int32_t stepMs) {
  GameSession model;
  model.state = seen;
  FlightKeys held;
  auto change = changes.begin();
  for (std::int64_t t = seenMs; t < nowMs; t += stepMs) {
    FlightKeys wanted = held;
    while (change != changes.end() && change->chosenMs <= t) wanted = (change++)->keys;
    changeKeys(model, held, wanted);
    moveShip(model.state, model.controls, stepMs);
  }
  return model.state;
}

}  // namespace

PersonTrial flyAsPerson(GameSession& session, const std::vector<RoutePoint>& route,
                        const PersonLimits& limits, Foresight foresight, std::uint64_t seed,
                        std::int64_t timeLimitMs) {
  PersonTrial trial;
  if (route.empty()) {
    trial.fault = "the route has no points";
    return trial;
  }
  std::mt19937_64 noise(seed);
  const std::int32_t step = std::max<std::int32_t>(1, limits.stepMs);
  const double hold = std::max(limits.minGapMs, step);
  std::vector<ShipState> seen{session.state};  // the pose at the start of each step
  seen.reserve(static_cast<std::size_t>(timeLimitMs / step) + 2);
  SteeringState steering = startSteering(session.state);
  FlightKeys chosen, held, wanted;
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

  for (std::int64_t t = 0; t < timeLimitMs; t += step) {
    applyLanded(t);
    if (!pending && t - lastAppliedMs >= limits.minGapMs) {
      const std::int64_t seenIndex = std::max<std::int64_t>(0, (t - limits.delayMs) / step);
      const std::int64_t seenMs = seenIndex * step;
      ShipState belief = seen[static_cast<std::size_t>(seenIndex)];
      if (foresight == Foresight::Practised) {
        belief = reckonPresent(belief, seenMs, t, trial.changes, step);
      }
      const FlightKeys keys =
          steerAlongRoute(steering, route, session.level.scale, belief, chosen, hold, step);
      if (!(keys == chosen)) {
        chosen = keys;
        const std::int64_t late =
            limits.jitterMs > 0 ? static_cast<std::int64_t>(noise() % (limits.jitterMs + 1)) : 0;
        pending = KeyChange{t, t + late, 0, keys};
        applyLanded(t);
      }
    }

    const KeyedStep flown = stepWithKeys(session, held, wanted, step);
    trial.ms = t + step;
    if (flown.arrived) {
      trial.arrived = true;
      return trial;
    }
    if (flown.touchedWall) {
      trial.fault = "touched a wall at " + std::to_string(trial.ms) + " ms, heading for point " +
                    std::to_string(steering.next + 1) + " of the route";
      return trial;
    }
    seen.push_back(session.state);
  }
  trial.fault = "did not reach the gate within " + std::to_string(timeLimitMs) + " ms";
  return trial;
}
