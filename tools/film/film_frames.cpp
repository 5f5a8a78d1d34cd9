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
  GameSession view = start;  // what is drawn: the level stays the one filmed
  FlightKeys drawn;
  KeysCursor cursor(flight);
  FilmFrame frame;
  bool going = true;
  auto draw = [&](double flightMs, const ShipState& state, const FlightKeys& keys) {
    view.state = state;
    changeKeys(view, drawn, keys);
    frame.flightMs = flightMs;
    frame.filmMs = plan.filmMsOf(frame.index);
    frame.keys = drawn;
    going = show(frame, view);
  };
  const bool endsEarly = length.endMs < static_cast<double>(length.report.ms);

  // The ship stands as a step starts at `ms` until the next one starts: the
  // frames of those moments show it so, with the keys that step holds. A
  // film cut short by --to ends on the step its end falls in.
  ReplayOptions options;
  options.stepMs = plan.stepMs;
  options.watch = [&](std::int64_t ms, const GameSession& now) {
    const double next = static_cast<double>(ms + plan.stepMs);
    const FlightKeys& keys = cursor.at(ms);
    for (; going && frame.index < length.moving && flightMsOf(plan, frame.index) < next;
         ++frame.index)
      draw(flightMsOf(plan, frame.index), now.state, keys);
    if (going && endsEarly && !frame.last && length.endMs < next) {
      frame.last = true;
      draw(length.endMs, now.state, keys);
    }
  };
  GameSession session = start;
  const FlightReport report = flyTimeline(session, flight, options);
  if (!going || endsEarly) return going;

  // The last frame shows where the flight ended. At the gate the game has
  // moved on to the next level, so the ship is drawn where it touched the
  // gate; a wall touch has put it back at the start, its controls released.
  frame.last = true;
  const FlightKeys held = cursor.at(report.ms - plan.stepMs);
  if (report.end == FlightEnd::Arrived) {
    draw(length.endMs, report.at, held);
  } else {
    draw(length.endMs, session.state, report.end == FlightEnd::TouchedWall ? FlightKeys{} : held);
  }
  return going;
}
