#include "tools/film/person_like_flight.h"

#include <string>

#include "pilot/pilot_ladder.h"
#include "tools/person_flight.h"

// The practised pilot's first successful trial along the widest route, as
// `rate` flies it.
FlightChoice personLikeFlight(const GameSession& start, const std::string& levelPath) {
  FlightChoice choice;
  const PersonFlight person = flyAsRung(start, levelPath, {}, *findRung("practised"));
  if (!person.fault.empty()) {
    choice.fault = person.fault;
    return choice;
  }
  choice.found = true;
  choice.flight = person.flown.flight;
  choice.what = "the practised pilot's first successful trial (trial " +
                std::to_string(person.flown.trial + 1) + ") along the route rate uses";
  return choice;
}
