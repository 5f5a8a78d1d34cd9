// A route through a level, as a flight file keeps it in a comment line:
//   # route: stop -70 -70, stop 50 -44, pass 60 92
// in level-file units; at a "stop" point the ship comes to rest before it
// heads for the next, a "pass" point it flies through. The last point is a
// "pass" on or beyond the gate.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct RoutePoint {
  bool stop = true;
  double x = 0, y = 0;  // level-file units
  bool operator==(const RoutePoint&) const = default;
};

// Finds the first "# route:" line in a flight file's text and reads it; on
// failure false with `error` naming the file, the line and the fault (a
// point's text shown quoted, cut short and escaped).
bool parseRoute(std::string_view fileName, std::string_view text, std::vector<RoutePoint>& route,
                std::string& error);

// The "# route: ..." comment line for a route, with its line break; it reads
// back as the same points.
std::string routeLine(const std::vector<RoutePoint>& route);
