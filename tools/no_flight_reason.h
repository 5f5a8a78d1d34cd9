// Why the route finder found no flight, as a designer reads it: the route
// finder's own words, and for a start stuck in a wall, where that wall is
// written in the level file.
#pragma once

#include <string>

#include "pilot/route_finder.h"

std::string noFlightReason(const FoundFlight& found, const std::string& levelPath);
