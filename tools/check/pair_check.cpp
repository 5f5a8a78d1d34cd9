#include "tools/check/pair_check.h"

#include <cstdio>
#include <utility>

#include "pilot/route_finder.h"
#include "sim/collision.h"
#include "tools/check/ship_check.h"
#include "tools/view_limits.h"

void checkStartPose(FileReport& levelReport, GameSession& session, const LevelPlaces& places,
                    const std::string& shipName, ShipModel ship) {
  session.ship = std::move(ship);
  resetShip(session);
  if (hitsWall(session)) {
    levelReport.add(
        Severity::Warning,
        "with " + shipName + ", the ship's probes touch a wall at the start: it is stuck there",
        places.start);
  }
  if (crossesFinish(session)) {
    levelReport.add(Severity::Warning,
                    "with " + shipName +
                        ", the ship's probes touch the finish gate at the start: the level ends "
                        "in its first step",
                    places.start);
  }
}

double checkShipSize(FileReport& shipReport, const ShipPlaces& places, const std::string& levelName,
                     const ShipModel& ship) {
  const double width = shipWidth(ship);
  if (!(width <= 2 * kViewHalfWidth / 4)) {
    char text[160];
    std::snprintf(text, sizeof text,
                  ", the ship is %.4g world units wide, more than a quarter of the view's %.4g",
                  width, 2 * kViewHalfWidth);
    shipReport.add(Severity::Warning, "in " + levelName + text, places.scale);
  }
  return width;
}

void checkRoute(FileReport& levelReport, const GameSession& session, const LevelPlaces& places,
                const std::string& shipName) {
  const FoundFlight found = findFlight(session);
  if (found.found) return;
  levelReport.add(
      Severity::Warning,
      "with " + shipName + ", the route finder finds no flight to the gate: " + found.fault,
      places.finish);
}
