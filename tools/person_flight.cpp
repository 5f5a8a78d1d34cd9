/*
 * Takes a flight through three stages, the route finder's refusal, the choice of a route and the
 * rung's trials, and the first that fails puts its reason in fault.
 */
#include "tools/person_flight.h"

#include "pilot/route_finder.h"
#include "pilot/widest_route.h"
#include "tools/no_flight_reason.h"

PersonFlight flyAsRung(const GameSession& session, const std::string& levelPath,
                       std::vector<RoutePoint> route, const Rung& rung) {
  PersonFlight flight;
  if (const FoundFlight refused = refusedFlight(session); refused.why != NoFlight::None) {
    flight.fault = noFlightReason(refused, levelPath);
    return flight;
  }
  // The search runs only when no route is given.
  flight.route = route.empty() ? widestRoute(session.level, session.ship).route : std::move(route);
  if (flight.route.empty()) {
    flight.fault = "no path keeps the ship clear of the walls from the start to the gate";
    return flight;
  }
  flight.flown = flyRungTimeline(session, flight.route, rung);
  // The route stays filled in beside the fault.
  if (!flight.flown.found)
    flight.fault =
        "no " + std::string(rung.name) + " trial reached the gate; " + flight.flown.fault;
  return flight;
}
