// Why there is no flight, as a designer reads it: the route finder's or the
// rung's own words, and for a start stuck in a wall, where that wall is
// written in the level file.
#pragma once

#include <string>

#include "pilot/route_finder.h"
#include "pilot/rung_flight.h"

std::string noFlightReason(const FoundFlight& found, const std::string& levelPath);
std::string noFlightReason(const RungFlight& flown, const std::string& levelPath);
