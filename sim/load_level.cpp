#include "sim/load_level.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "content/whole_file.h"
#include "sim/game_session.h"

LoadResult loadLevel(GameSession& session) {
  return loadLevelFiles(levelFileName(session.levelNumber), "ship.model", session);
}

LoadResult loadLevelFiles(const std::string& levelName, const std::string& shipName,
                          GameSession& session) {
  FileBytes file;

  if (const int error = readWholeFile(levelName, file)) {
    if (error == ENOENT) return {LoadStatus::LevelMissing, levelName + ": no such file"};
    return LoadResult::failure(levelName + ": cannot be read: " + std::strerror(error));
  }
  Level level;
  LoadResult result = readLevel(levelName, file.text(), level);
  if (!result.ok()) return result;

  if (const int error = readWholeFile(shipName, file)) {
    if (error == ENOENT) return LoadResult::failure(shipName + ": no such file");
    return LoadResult::failure(shipName + ": cannot be read: " + std::strerror(error));
  }
  ShipModel ship;
  result = readShipModel(shipName, file.text(), level.scale, ship);
  if (!result.ok()) return result;

  session.level = std::move(level);
  session.ship = std::move(ship);
  return result;
}
