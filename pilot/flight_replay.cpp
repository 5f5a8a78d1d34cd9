// The replay of a timeline: flyTimeline and its step-by-step form.
#include <string>

#include "pilot/flight_timeline.h"
#include "pilot/keyed_step.h"
#include "sim/collision.h"

namespace {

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
    if (segmentsCross(pathProbe, w.x1, w.y1, w.x2, w.y2, to.x, to.y)) return i;
  }
  return walls.size();
}

}  // namespace

TimelineReplay::TimelineReplay(GameSession& session, const Flight& flight, std::int32_t stepMs)
    : session_(session),
      flight_(flight),
      level_(session.level),
      ship_(session.ship),
      stepMs_(stepMs) {
  pose_.state = session.state;
}

bool TimelineReplay::step() {
  if (ended_) return false;
  const std::int64_t t = pose_.ms;
  if (t >= flight_.endMs) {
    ended_ = true;
    report_.fault = "did not reach the gate by " + std::to_string(flight_.endMs) + " ms; ship at " +
                    describePose(session_.state, level_.scale);
    return false;
  }
  FlightKeys wanted = held_;
  while (next_ < flight_.entries.size() && flight_.entries[next_].ms <= t)
    wanted = flight_.entries[next_++].keys;
  const ShipState before = session_.state;
  const KeyedStep step = stepWithKeys(session_, held_, wanted, stepMs_);
  report_.lastStep = step.result;
  report_.ms = t + stepMs_;
  report_.at = step.moved;
  pose_ = {report_.ms, held_, step.moved};
  if (step.arrived) {
    report_.arrived = true;
    report_.end = FlightEnd::Arrived;
    ended_ = true;
    return true;
  }
  if (step.touchedWall) {
    report_.end = FlightEnd::TouchedWall;
    report_.wall = touchedWallAt(level_, ship_, step.moved);
    report_.fault = "touched wall " + std::to_string(report_.wall + 1) + " in the step ending at " +
                    std::to_string(report_.ms) + " ms, at " +
                    describePose(step.moved, level_.scale);
    ended_ = true;
    return true;
  }
  report_.wall = wallOnPath(level_.walls, before, session_.state);
  if (report_.wall < level_.walls.size()) {
    report_.end = FlightEnd::PassedThrough;
    report_.fault = "passed through wall " + std::to_string(report_.wall + 1) +
                    " in the step ending at " + std::to_string(report_.ms) + " ms, from " +
                    describePose(before, level_.scale);
    ended_ = true;
  }
  return true;
}

FlightReport flyTimeline(GameSession& session, const Flight& flight, const ReplayOptions& options) {
  TimelineReplay replay(session, flight, options.stepMs);
  while (replay.step())
    if (options.path) options.path->push_back(replay.lastPose());
  return replay.report();
}
