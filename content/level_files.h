// Reading the level files "level%d.level" and the ship model "ship.model".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "content/content_records.h"
#include "content/item_places.h"

enum class LoadStatus {
  Loaded,
  LevelMissing,  // no file has this level's name: after a gate, the game's end
  Failed,        // any other failure; the message says what and where
};

struct LoadResult {
  LoadStatus status = LoadStatus::Failed;
  std::string message;  // one line naming the file, the line and the fault
  bool ok() const { return status == LoadStatus::Loaded; }
  static LoadResult failure(std::string message) {
    return {LoadStatus::Failed, std::move(message)};
  }
};

// "level%d.level" for the number, a negative one keeping its minus sign.
std::string levelFileName(std::int32_t levelNumber);

// The number of a file named as the game names a level (levelFileName, so
// no leading zeros or plus sign), into `n`; false for any other name and
// for level 0, which the game never asks for.
bool levelNumberOfFile(std::string_view name, std::int32_t& n);

// Parse the text of a level file; `fileName` only names it in messages.
// On failure `level` is left as it was. `places`, when given, learns where
// the items it reached stand and where the read stopped.
LoadResult readLevel(std::string_view fileName, std::string_view text, Level& level,
                     LevelPlaces* places = nullptr);

// Parse the text of a ship model file, scaling its lengths into the world
// units of a level of the given scale. On failure `ship` is left as it was.
LoadResult readShipModel(std::string_view fileName, std::string_view text, double levelScale,
                         ShipModel& ship, ShipPlaces* places = nullptr);
