#include "tools/check/pair_check.h"

#include <cstdio>
#include <string>
#include <utility>

#include "pilot/route_finder.h"
#include "sim/collision.h"
#include "tools/check/ship_check.h"
#include "tools/view_limits.h"

namespace {

// The first wall a probe touches at the ship's pose, or the number of walls
// when none does. Asked only once hitsWall has said yes, so the plain walk
// over every wall and probe costs nothing in a level that is clear.
std::size_t touchedWall(const GameSession& session) {
  const std::vector<Wall>& walls = session.level.walls;
  for (std::size_t i = 0; i < walls.size(); ++i) {
    const Wall& w = walls[i];
    for (const HullPoint& h : session.ship.hullPoints) {
      const ProbePoint p = probePoint(session.state, h);
      if (segmentsCross(session, w.x1, w.y1, w.x2, w.y2, p.px, p.py)) return i;
    }
  }
  return walls.size();
}

// "wall 3 (line 6)", or "a wall" when the collision test's wall is not found.
std::string wallName(const FileReport& levelReport, const LevelPlaces& places, std::size_t wall) {
  if (wall >= places.walls.size()) return "a wall";
  const std::size_t at = places.walls[wall];
  const TextPlace place = placeIn(levelReport.text.data(), levelReport.text.data() + at);
  return "wall " + std::to_string(wall + 1) + " (line " + std::to_string(place.line) + ")";
}

}  // namespace

void checkStartPose(FileReport& levelReport, GameSession& session, const LevelPlaces& places,
                    const std::string& shipName, ShipModel ship) {
  session.ship = std::move(ship);
  resetShip(session);
  if (hitsWall(session)) {
    levelReport.add(Severity::Warning,
                    "with " + shipName + ", the ship's probes touch " +
                        wallName(levelReport, places, touchedWall(session)) +
                        " at the start: it is stuck there",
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
