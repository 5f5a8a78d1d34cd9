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

namespace {

bool samePose(const ShipState& a, const ShipState& b) {
  return a.x == b.x && a.y == b.y && a.vx == b.vx && a.vy == b.vy && a.angle == b.angle &&
         a.spin == b.spin;
}

}  // namespace

KeyedStep stepWithKeys(GameSession& session, FlightKeys& held, const FlightKeys& wanted,
                       std::int32_t dtMs) {
  changeKeys(session, held, wanted);
  KeyedStep step;
  step.moved = session.state;
  moveShip(step.moved, session.controls, dtMs);
  const std::int32_t levelNumber = session.levelNumber;
  step.result = stepFlight(session, dtMs);
  step.arrived = step.result.outcome != StepOutcome::Flying || session.levelNumber != levelNumber;
  // The move is the game's own, so without a touch the ship stands exactly
  // where it was moved; a touch put it back at the start. A move that itself
  // ends at the start pose is a touch when that pose touches a wall.
  const ShipState start{session.level.startX, session.level.startY, 0, 0, 0, 0};
  step.touchedWall = !step.arrived && (!samePose(session.state, step.moved) ||
                                       (samePose(step.moved, start) && hitsWall(session)));
  return step;
}

std::size_t touchedWallAt(const Level& level, const ShipModel& ship, const ShipState& pose) {
  GameSession probe;  // segmentsCross takes the probes' near end from a session
  probe.state = pose;
  for (std::size_t i = 0; i < level.walls.size(); ++i) {
    const Wall& w = level.walls[i];
    for (const HullPoint& h : ship.hullPoints) {
      const ProbePoint p = probePoint(pose, h);
      if (segmentsCross(probe, w.x1, w.y1, w.x2, w.y2, p.px, p.py)) return i;
    }
  }
  return level.walls.size();
}
