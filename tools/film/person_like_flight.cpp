#include "tools/film/person_like_flight.h"

#include <string>

#include "pilot/pilot_ladder.h"
#include "pilot/route_finder.h"
#include "pilot/rung_flight.h"
#include "pilot/widest_route.h"
#include "tools/no_flight_reason.h"

// The practised pilot's first successful trial along the widest route, as
// `rate` flies it; a level the route finder refuses is refused for its
// reason.
FlightChoice personLikeFlight(const GameSession& start, const std::string& levelPath) {
  FlightChoice choice;
  if (const FoundFlight refused = refusedFlight(start); refused.why != NoFlight::None) {
    choice.fault = noFlightReason(refused, levelPath);
    return choice;
  }
  const std::vector<RoutePoint> route = widestRoute(start.level, start.ship).route;
  if (route.empty()) {
    choice.fault = "no path keeps the ship clear of the walls from the start to the gate";
    return choice;
  }
  const Rung& practised = *findRung("practised");
  const RungFlight flown = flyRungTimeline(start, route, practised);
  if (!flown.found) {
    choice.fault = "no practised trial reached the gate; " + flown.fault;
    return choice;
  }
  choice.found = true;
  choice.flight = flown.flight;
  choice.what = "the practised pilot's first successful trial (trial " +
                std::to_string(flown.trial + 1) + ") along the route rate uses";
  return choice;
}
