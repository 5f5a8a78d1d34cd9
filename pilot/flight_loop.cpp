#include "pilot/flight_loop.h"

#include <cmath>
#include <string>

#include "pilot/keyed_step.h"
#include "sim/collision.h"

namespace {

// The heading as people read it, from 0 up to 360 degrees: the game never
// wraps its own.
double shownHeading(double angle) {
  const double wrapped = std::fmod(angle, 360);
  const double shown = wrapped < 0 ? wrapped + 360 : wrapped;
  return shown < 360 ? shown : 0;  // a heading a hair below 0 rounds up to 360
}

std::string describePose(const ShipState& st, double scale) {
  return "x " + std::to_string(st.x * scale) + ", y " + std::to_string(st.y * scale) +
         ", heading " + std::to_string(shownHeading(st.angle));
}

// The first wall the centre's path from `from` to `to` touches; walls.size()
// when none does.
std::size_t wallOnPath(const std::vector<Wall>& walls, const ShipState& from, const ShipState& to) {
  if (from.x == to.x && from.y == to.y) return walls.size();
  GameSession pathProbe;  // segmentsCross takes the near end of a segment from a session
  pathProbe.state = from;
  for (std::size_t i = 0; i < walls.size(); ++i) {
    const Wall& w = walls[i];
    if (segmentsCross(pathProbe, w.x1, w.y1, w.x2, w.y2, to.x, to.y)) return i;
  }
  return walls.size();
}

}  // namespace

FlightReport flyLoop(GameSession& session, const KeyChoice& choose, const LoopSettings& settings) {
  FlightReport report;
  // The session's level is replaced when the gate loads the next one.
  const Level level = session.level;
  const ShipModel ship = session.ship;
  const std::int32_t dt = settings.stepMs;
  FlightKeys held;
  for (std::int64_t t = 0; t < settings.endMs; t += dt) {
    const FlightKeys wanted = choose(t);
    const ShipState before = session.state;
    const KeyedStep step = stepWithKeys(session, held, wanted, dt);
    report.lastStep = step.result;
    report.ms = t + dt;
    report.at = step.moved;
    if (settings.path) settings.path->push_back({report.ms, held, step.moved});
    if (step.arrived) {
      report.arrived = true;
      report.end = FlightEnd::Arrived;
      return report;
    }
    if (step.touchedWall) {
      report.end = FlightEnd::TouchedWall;
      report.wall = touchedWallAt(level, ship, step.moved);
      report.fault = "touched wall " + std::to_string(report.wall + 1) + " in the step ending at " +
                     std::to_string(report.ms) + " ms, at " + describePose(step.moved, level.scale);
      return report;
    }
    report.wall = wallOnPath(level.walls, before, session.state);
    if (report.wall < level.walls.size()) {
      report.end = FlightEnd::PassedThrough;
      report.fault = "passed through wall " + std::to_string(report.wall + 1) +
                     " in the step ending at " + std::to_string(report.ms) + " ms, from " +
                     describePose(before, level.scale);
      return report;
    }
  }
  report.fault = "did not reach the gate by " + std::to_string(settings.endMs) + " ms; ship at " +
                 describePose(session.state, level.scale);
  return report;
}
