#include "sim/load_level.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "content/file_name.h"
#include "content/whole_file.h"
#include "sim/game_session.h"

namespace {

// The folder a missing file was looked for in, as an absolute path, so that
// a player who started the game from a menu or a script learns where the
// game looked; empty when the name already says it (an absolute path) or
// when even that cannot be worked out.
std::string folderOf(const std::string& name) {
  const std::filesystem::path path = pathOf(name);
  if (path.is_absolute()) return {};
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(path, error);
  if (error) return {};
  return nameOf(whole.lexically_normal().parent_path());
}

// Why a file could not be read whole; `missing` is what a file that does
// not exist means.
LoadResult unreadable(const std::string& name, int error, LoadStatus missing) {
  if (error == ENOENT) {
    const std::string folder = folderOf(name);
    return {missing, name + ": no such file" + (folder.empty() ? "" : " in " + folder)};
  }
  return LoadResult::failure(name + ": " + readFailure(error));
}

}  // namespace

LoadResult loadLevel(GameSession& session) {
  return loadLevelFiles(levelFileName(session.levelNumber), "ship.model", session);
}

LoadResult loadLevelFiles(const std::string& levelName, const std::string& shipName,
                          GameSession& session) {
  FileBytes file;
  if (const int error = readWholeFile(levelName, file)) {
    return unreadable(levelName, error, LoadStatus::LevelMissing);
  }
  return loadLevelText(levelName, file.text(), shipName, session);
}

LoadResult loadLevelText(const std::string& levelName, std::string_view levelText,
                         const std::string& shipName, GameSession& session) {
  Level level;
  LoadResult result = readLevel(levelName, levelText, level);
  if (!result.ok()) return result;

  FileBytes file;
  if (const int error = readWholeFile(shipName, file)) {
    return unreadable(shipName, error, LoadStatus::Failed);
  }
  ShipModel ship;
  result = readShipModel(shipName, file.text(), level.scale, ship);
  if (!result.ok()) return result;

  session.level = std::move(level);
  session.ship = std::move(ship);
  return result;
}
