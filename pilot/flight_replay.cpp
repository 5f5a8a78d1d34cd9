// The replay of a timeline: flyTimeline, the timeline's keys through the
// shared flight loop.
#include "pilot/flight_loop.h"
#include "pilot/flight_timeline.h"

FlightReport flyTimeline(GameSession& session, const Flight& flight, const ReplayOptions& options) {
  FlightKeys held;
  std::size_t next = 0;
  auto keysAt = [&](std::int64_t t) {
    while (next < flight.entries.size() && flight.entries[next].ms <= t)
      held = flight.entries[next++].keys;
    return held;
  };
  return flyLoop(session, keysAt, {options.stepMs, flight.endMs, options.path});
}
