#include "tools/film/film_frames.h"

#include <algorithm>
#include <cmath>

#include "pilot/keyed_step.h"

namespace {

// The keys a timeline holds from `ms` on, read in growing order of `ms`.
class KeysCursor {
 public:
  explicit KeysCursor(const Flight& flight) : flight_(flight) {}
  const FlightKeys& at(std::int64_t ms) {
    while (next_ < flight_.entries.size() && flight_.entries[next_].ms <= ms)
      keys_ = flight_.entries[next_++].keys;
    return keys_;
  }

 private:
  const Flight& flight_;
  std::size_t next_ = 0;
  FlightKeys keys_;
};

// The flight's moment of moving frame `index`.
double flightMsOf(const FilmPlan& plan, std::int64_t index) {
  return plan.fromMs + static_cast<double>(index) * plan.flightMsPerFrame();
}

// Flies every step that ends by `ms`.
void flyUntil(TimelineReplay& replay, std::int32_t stepMs, double ms) {
  while (!replay.ended() && static_cast<double>(replay.lastPose().ms + stepMs) <= ms) replay.step();
}

}  // namespace

bool measureFilm(const GameSession& start, const Flight& flight, const FilmPlan& plan,
                 FilmLength& length) {
  GameSession session = start;
  length.report = flyTimeline(session, flight, {plan.stepMs, nullptr});
  length.endMs = std::min(plan.toMs, static_cast<double>(length.report.ms));
  if (plan.fromMs >= length.endMs) return false;
  // The moving frames are those that start before the end.
  std::int64_t n =
      static_cast<std::int64_t>(std::ceil((length.endMs - plan.fromMs) / plan.flightMsPerFrame()));
  while (n > 0 && flightMsOf(plan, n - 1) >= length.endMs) --n;
  while (flightMsOf(plan, n) < length.endMs) ++n;
  length.moving = n;
  return true;
}

bool playFilm(const GameSession& start, const Flight& flight, const FilmPlan& plan,
              const FilmLength& length,
              const std::function<bool(const FilmFrame&, const GameSession&)>& show) {
  GameSession session = start;
  TimelineReplay replay(session, flight, plan.stepMs);
  GameSession view = start;  // what is drawn: the level stays the one filmed
  FlightKeys drawn;
  KeysCursor cursor(flight);
  FilmFrame frame;
  // A moving frame shows the ship after the last step that ended by its
  // moment, with the keys the next step holds.
  for (; frame.index < length.moving; ++frame.index) {
    frame.flightMs = flightMsOf(plan, frame.index);
    flyUntil(replay, plan.stepMs, frame.flightMs);
    view.state = session.state;
    changeKeys(view, drawn, cursor.at(replay.lastPose().ms));
    frame.filmMs = plan.filmMsOf(frame.index);
    frame.keys = drawn;
    if (!show(frame, view)) return false;
  }

  // The last frame shows where the film ends: at --to, or as the flight
  // ended. At the gate the game has moved on to the next level, so the ship
  // is drawn where it touched the gate; a wall touch has put it back at the
  // start, with its controls released.
  flyUntil(replay, plan.stepMs, length.endMs);
  FlightKeys keys = cursor.at(replay.lastPose().ms);
  view.state = session.state;
  if (replay.ended()) {
    keys = replay.lastPose().keys;
    if (replay.report().end == FlightEnd::Arrived) view.state = replay.lastPose().state;
    if (replay.report().end == FlightEnd::TouchedWall) keys = {};
  }
  changeKeys(view, drawn, keys);
  frame.flightMs = length.endMs;
  frame.filmMs = plan.filmMsOf(frame.index);
  frame.keys = drawn;
  frame.last = true;
  return show(frame, view);
}
