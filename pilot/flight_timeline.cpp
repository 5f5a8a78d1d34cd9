#include "pilot/flight_timeline.h"

#include "pilot/flight_loop.h"

// The replay: the timeline's keys through the shared flight loop.
FlightReport flyTimeline(GameSession& session, const Flight& flight, const ReplayOptions& options) {
  FlightKeys held;
  std::size_t next = 0;
  auto keysAt = [&](std::int64_t t) {
    if (options.progress && t / options.stepMs % 64 == 0)
      options.progress(static_cast<double>(t) / static_cast<double>(flight.endMs), "flying");
    // The loop asks for each step's keys as the step starts: the moment to
    // show the ship to a watcher.
    if (options.watch) options.watch(t, session);
    while (next < flight.entries.size() && flight.entries[next].ms <= t)
      held = flight.entries[next++].keys;
    return held;
  };
  return flyLoop(session, keysAt, {options.stepMs, flight.endMs, options.path});
}
