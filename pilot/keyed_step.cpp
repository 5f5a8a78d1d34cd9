/*
 * Sends the session only the key events that differ from `held`, advances it one step and sorts
 * out what happened. The caller carries `held` between steps, and it must match the keys the
 * session was last sent.
 */
#include "pilot/keyed_step.h"

#include "sim/collision.h"
#include "sim/controls.h"

void changeKeys(GameSession& session, FlightKeys& held, const FlightKeys& wanted) {
  if (held.up && !wanted.up) onKeyUp(session, kKeyUp);
  if (held.left && !wanted.left) onKeyUp(session, kKeyLeft);
  if (held.right && !wanted.right) onKeyUp(session, kKeyRight);
  if (!held.up && wanted.up) onKeyDown(session, kKeyUp);
  if (!held.left && wanted.left) onKeyDown(session, kKeyLeft);
  if (!held.right && wanted.right) onKeyDown(session, kKeyRight);
  held = wanted;
}

KeyedStep stepWithKeys(GameSession& session, FlightKeys& held, const FlightKeys& wanted,
                       std::int32_t dtMs) {
  changeKeys(session, held, wanted);
  KeyedStep step;
  // Worked out on a copy, after the key changes and before stepFlight, which can put the ship back
  // and lose this pose.
  step.moved = session.state;
  moveShip(step.moved, session.controls, dtMs);
  // Read before the step, because a changed number afterwards counts as arrival even if the
  // outcome is still Flying.
  const std::int32_t levelNumber = session.levelNumber;
  step.result = stepFlight(session, dtMs);
  step.arrived = step.result.outcome != StepOutcome::Flying || session.levelNumber != levelNumber;
  step.touchedWall = !step.arrived && step.result.touchedWall;
  return step;
}

std::size_t touchedWallAt(const Level& level, const ShipModel& ship, const ShipState& pose) {
  GameSession probe;  // segmentsCross takes the probes' near end from a session
  probe.state = pose;
  // Walls form the outer loop, so the lowest index wins whichever probe touches it.
  for (std::size_t i = 0; i < level.walls.size(); ++i) {
    const Wall& w = level.walls[i];
    for (const HullPoint& h : ship.hullPoints) {
      const ProbePoint p = probePoint(pose, h);
      if (segmentsCross(probe, w.x1, w.y1, w.x2, w.y2, p.px, p.py)) return i;
    }
  }
  return level.walls.size();
}
