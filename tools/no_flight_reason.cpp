/*
 * Passes a fault's own words through, and for NoFlight::StartInWall adds the level path and the
 * line where that wall is written. Both overloads feed withWallLine, which has wallLine read and
 * parse the level again to turn a wall index into a line.
 */
#include "tools/no_flight_reason.h"

#include "content/level_files.h"
#include "content/text_place.h"
#include "tools/level_input.h"

namespace {

// The line of wall `wall` (0-based) in the level file; 0 when it cannot be told.
std::size_t wallLine(const std::string& levelPath, std::size_t wall) {
  std::string text, error;
  if (!readTextFile(levelPath, text, error)) return 0;
  Level level;
  LevelPlaces places;
  readLevel(levelPath, text, level, &places);
  // Keeps the pointer given to placeIn inside the text: the index may lie past the walls just
  // read.
  if (wall >= places.walls.size() || places.walls[wall] > text.size()) return 0;
  return placeIn(text.data(), text.data() + places.walls[wall]).line;
}

std::string withWallLine(const std::string& fault, NoFlight why, std::size_t wall,
                         const std::string& levelPath) {
  if (why != NoFlight::StartInWall) return fault;
  const std::size_t line = wallLine(levelPath, wall);
  if (line == 0) return fault;
  return fault + " (" + levelPath + ":" + std::to_string(line) + ")";
}

}  // namespace

std::string noFlightReason(const FoundFlight& found, const std::string& levelPath) {
  return withWallLine(found.fault, found.why, found.wall, levelPath);
}

std::string noFlightReason(const RungFlight& flown, const std::string& levelPath) {
  return withWallLine(flown.fault, flown.refusal, flown.wall, levelPath);
}
