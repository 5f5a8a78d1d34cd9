#include "tools/level_input.h"

#include <CLI/CLI.hpp>
#include <cstring>
#include <filesystem>

#include "content/file_name.h"
#include "content/whole_file.h"
#include "sim/load_level.h"

void addLevelOptions(CLI::App& command, std::string& levelPath, std::string& shipPath) {
  command.add_option("level", levelPath, "the level file")->required();
  command.add_option("--ship", shipPath, "the ship model (default: ship.model beside the level)");
}

std::string shipModelFor(const std::string& levelPath, const std::string& shipPath) {
  if (!shipPath.empty()) return shipPath;
  return nameOf(pathOf(levelPath).parent_path() / "ship.model");
}

bool startLevelFrom(const std::string& levelPath, const std::string& shipPath, GameSession& session,
                    std::string& error) {
  const LoadResult loaded = loadLevelFiles(levelPath, shipModelFor(levelPath, shipPath), session);
  if (!loaded.ok()) {
    error = loaded.message;
    return false;
  }
  resetShip(session);
  return true;
}

bool readTextFile(const std::string& path, std::string& text, std::string& error) {
  FileBytes bytes;
  if (const int failure = readWholeFile(path, bytes)) {
    error = path + ": cannot be read: " + std::strerror(failure);
    return false;
  }
  text.assign(bytes.text());
  return true;
}
