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
  if (wall >= places.walls.size() || places.walls[wall] > text.size()) return 0;
  return placeIn(text.data(), text.data() + places.walls[wall]).line;
}

}  // namespace

std::string noFlightReason(const FoundFlight& found, const std::string& levelPath) {
  if (found.why != NoFlight::StartInWall) return found.fault;
  const std::size_t line = wallLine(levelPath, found.wall);
  if (line == 0) return found.fault;
  return found.fault + " (" + levelPath + ":" + std::to_string(line) + ")";
}
