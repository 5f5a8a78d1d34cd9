#include "tools/film/person_like_flight.h"

#include "pilot/route_finder.h"
#include "pilot/waypoint_autopilot.h"

// The practised pilot's first successful trial belongs here; until the
// pilots offer it, the route finder's own flight along the same route
// stands in, and the line printed says so.
FlightChoice personLikeFlight(const GameSession& start, const SearchProgress& progress) {
  FlightChoice choice;
  const FoundFlight found = findFlight(start, progress);
  if (!found.found) {
    choice.fault = "the route finder finds no flight to the gate: " + found.fault;
    return choice;
  }
  std::string error;
  choice.found = parseFlight("route", timelineText(found.keys), choice.flight, error);
  choice.fault = error;
  choice.what =
      "the route finder's flight along the route rate uses (the practised pilot's own "
      "trials cannot be filmed yet)";
  return choice;
}
