/*
 * Adds warnings about how a level and a ship fit together to the report of one or the other.
 * checkStartPose moves the ship into the session and resets it before testing for contact;
 * checkRoute then searches from that same session, so it has to run afterwards. checkShipSize
 * needs no session, as it compares the model alone with the view's width.
 */
#include "tools/check/pair_check.h"

#include <string>
#include <utility>

#include "pilot/keyed_step.h"
#include "pilot/route_finder.h"
#include "sim/collision.h"
#include "tools/check/ship_check.h"
#include "tools/check/short_number.h"
#include "tools/view_limits.h"

namespace {

// "wall 3 (line 6)", or "a wall" when the collision test's wall is not found.
std::string wallName(const FileReport& levelReport, const LevelPlaces& places, std::size_t wall) {
  if (wall >= places.walls.size()) return "a wall";
  const std::size_t at = places.walls[wall];
  const TextPlace place = placeIn(levelReport.text.data(), levelReport.text.data() + at);
  // Walls are indexed from 0 and named from 1, so index 2 is "wall 3".
  return "wall " + std::to_string(wall + 1) + " (line " + std::to_string(place.line) + ")";
}

}  // namespace

void checkStartPose(FileReport& levelReport, GameSession& session, const LevelPlaces& places,
                    const std::string& shipName, ShipModel ship) {
  // The ship goes in before the reset, as the reset and the tests below work on the session's own
  // ship.
  session.ship = std::move(ship);
  resetShip(session);
  if (hitsWall(session)) {
    levelReport.add(Severity::Warning,
                    "with " + shipName + ", the ship's probes touch " +
                        wallName(levelReport, places,
                                 touchedWallAt(session.level, session.ship, session.state)) +
                        " at the start: it is stuck there",
                    places.start);
  }
  // Tested whether or not a wall was touched, so a start pose touching both gets two warnings.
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
  // A width of exactly a quarter passes: with a half width of 10 the limit is 5.
  if (!(width <= 2 * kViewHalfWidth / 4)) {
    shipReport.add(Severity::Warning,
                   "in " + levelName + ", the ship is " + shortNumber(width) +
                       " world units wide, more than a quarter of the view's " +
                       shortNumber(2 * kViewHalfWidth),
                   places.scale);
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
