/*
 * Flies a batch of trials and keeps one whose keys are proved by replay. A refused start or an
 * empty route returns early with its miss and fault; otherwise a perfect flight along the route
 * gives the trials their time limit. The results are scanned in trial order after the jobs, so the
 * lowest-numbered success wins, whichever finished first.
 */
#include "pilot/rung_flight.h"

#include "pilot/level_rating.h"
#include "pilot/parallel_jobs.h"
#include "pilot/widest_route.h"

RungFlight flyAsRung(const GameSession& start, std::vector<RoutePoint> route, const Rung& rung,
                     int trials, std::uint64_t seed) {
  RungFlight found;
  if (const FoundFlight refused = refusedFlight(start); refused.why != NoFlight::None) {
    found.miss = RungMiss::Refused;
    found.refusal = refused.why;
    found.wall = refused.wall;
    found.fault = refused.fault;
    return found;
  }
  found.route = route.empty() ? widestRoute(start.level, start.ship).route : std::move(route);
  if (found.route.empty()) {
    found.miss = RungMiss::NoRoute;
    found.fault = "no route keeps the ship clear of the walls from the start to the gate";
    return found;
  }
  const PerfectFlight perfect = flyPerfect(start, found.route, kFlightStepMs);
  // A negative count becomes zero: the scan is then skipped and the result is NoTrialArrived,
  // "none of its 0 trials".
  std::vector<PersonTrial> flown(static_cast<std::size_t>(std::max(trials, 0)));
  // Each job writes only its own slot, so the jobs share no result.
  runJobs(flown.size(), 0, [&](std::size_t i) {
    flown[i] = flyTrial(start, found.route, rung, seed, static_cast<int>(i), kFlightStepMs,
                        perfect.timeLimitMs);
  });
  std::string firstFault;
  for (std::size_t i = 0; i < flown.size(); ++i) {
    std::string fault = flown[i].fault;
    if (flown[i].arrived) {
      const Flight flight = timelineOf(flown[i]);
      // A fresh copy for each replay, as flying changes the session and `start` must serve later
      // trials.
      GameSession replay = start;
      const FlightReport report = flyTimeline(replay, flight);
      if (report.arrived) {
        found.found = true;
        found.trial = static_cast<int>(i);
        found.flight = flight;
        found.arrivedMs = flown[i].ms;
        return found;
      }
      fault = "its keys replayed as a timeline " + report.fault;
    }
    // Counted from 1 here, while `found.trial` counts from 0: index 0 reads "trial 1".
    if (firstFault.empty()) firstFault = "trial " + std::to_string(i + 1) + ": " + fault;
  }
  found.miss = RungMiss::NoTrialArrived;
  found.fault = "the " + std::string(rung.name) + " pilot reached the gate in none of its " +
                std::to_string(flown.size()) + " trials along the route" +
                (firstFault.empty() ? "" : "; " + firstFault);
  return found;
}
