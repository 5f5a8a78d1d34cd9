#include "pilot/rung_flight.h"

#include "pilot/level_rating.h"
#include "pilot/parallel_jobs.h"

RungFlight flyRungTimeline(const GameSession& start, const std::vector<RoutePoint>& route,
                           const Rung& rung, int trials, std::uint64_t seed) {
  RungFlight found;
  const PerfectFlight perfect = flyPerfect(start, route, kFlightStepMs);
  std::vector<PersonTrial> flown(static_cast<std::size_t>(std::max(trials, 0)));
  runJobs(flown.size(), 0, [&](std::size_t i) {
    flown[i] =
        flyTrial(start, route, rung, seed, static_cast<int>(i), kFlightStepMs, perfect.timeLimitMs);
  });
  for (std::size_t i = 0; i < flown.size(); ++i) {
    if (!flown[i].arrived) {
      if (found.fault.empty())
        found.fault = "trial " + std::to_string(i + 1) + ": " + flown[i].fault;
      continue;
    }
    const Flight flight = timelineOf(flown[i]);
    GameSession replay = start;
    const FlightReport report = flyTimeline(replay, flight);
    if (!report.arrived) {
      if (found.fault.empty()) found.fault = "trial " + std::to_string(i + 1) + ": " + report.fault;
      continue;
    }
    return {true, static_cast<int>(i), flight, flown[i].ms, {}};
  }
  if (found.fault.empty()) found.fault = "no trials were flown";
  return found;
}
