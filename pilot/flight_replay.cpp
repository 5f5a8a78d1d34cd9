// The replay of a timeline: flyTimeline.
#include <string>

#include "pilot/flight_timeline.h"
#include "pilot/keyed_step.h"
#include "sim/collision.h"

namespace {

// The heading is shown as the state holds it, not wrapped, so it may be negative or above 360.
std::string describePose(const ShipState& st, double scale) {
  return "x " + std::to_string(st.x * scale) + ", y " + std::to_string(st.y * scale) +
         ", heading " + std::to_string(st.angle);
}

// The first wall the centre's path from `from` to `to` touches; walls.size()
// when none does.
std::size_t wallOnPath(const std::vector<Wall>& walls, const ShipState& from, const ShipState& to) {
  if (from.x == to.x && from.y == to.y) return walls.size();
  GameSession pathProbe;  // segmentsCross takes the near end of a segment from a session
  pathProbe.state = from;
  for (std::size_t i = 0; i < walls.size(); ++i) {
    const Wall& w = walls[i];
    // Walls are tried by index: of several walls crossed in one step the lowest index is answered,
    // which need not be the one met first on the way.
    if (segmentsCross(pathProbe, w.x1, w.y1, w.x2, w.y2, to.x, to.y)) return i;
  }
  return walls.size();
}

}  // namespace

FlightReport flyTimeline(GameSession& session, const Flight& flight, const ReplayOptions& options) {
  FlightReport report;
  // The session's level is replaced when the gate loads the next one.
  const Level level = session.level;
  const ShipModel ship = session.ship;
  const std::int32_t dt = options.stepMs;
  FlightKeys held;
  std::size_t next = 0;
  for (std::int64_t t = 0; t < flight.endMs; t += dt) {
    // Reports at every 64th step, which is every 640 ms with steps of 10 ms. Inside the loop endMs
    // is above 0, so the division holds.
    if (options.progress && t / dt % 64 == 0)
      options.progress(static_cast<double>(t) / flight.endMs, "flying");
    FlightKeys wanted = held;
    // Takes all entries due by now and keeps the last. With steps of 20 ms, entries at 10 and 20
    // ms are both read at 20, and only the keys of the second are flown.
    while (next < flight.entries.size() && flight.entries[next].ms <= t)
      wanted = flight.entries[next++].keys;
    const ShipState before = session.state;
    const KeyedStep step = stepWithKeys(session, held, wanted, dt);
    report.lastStep = step.result;
    report.ms = t + dt;
    report.at = step.moved;
    if (options.path) options.path->push_back({report.ms, held, step.moved});
    // Tested before the walls, so arrival wins over a touch in the same step, and the path check
    // below does not run on a session that may already hold the next level.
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
    // Written on each step that goes on, so a flight that runs out of time leaves walls.size()
    // here, which is no wall's index.
    report.wall = wallOnPath(level.walls, before, session.state);
    if (report.wall < level.walls.size()) {
      report.end = FlightEnd::PassedThrough;
      report.fault = "passed through wall " + std::to_string(report.wall + 1) +
                     " in the step ending at " + std::to_string(report.ms) + " ms, from " +
                     describePose(before, level.scale);
      return report;
    }
  }
  // The limit is tested only where a step starts: with steps of 30 ms and an end at 100, the last
  // step starts at 90 and ends at 120.
  report.fault = "did not reach the gate by " + std::to_string(flight.endMs) + " ms; ship at " +
                 describePose(session.state, level.scale);
  return report;
}
