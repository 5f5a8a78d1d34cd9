// A level from its text with the shipped ship, the ship at its start, as
// the ladder's tests rate it: past the gate there is no next level to load,
// so a trial that touches it has arrived.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/level_files.h"
#include "sim/game_session.h"
#include "tests/support/text_file.h"

inline GameSession ratedSession(const std::string& name, const std::string& levelText,
                                const std::filesystem::path& data) {
  GameSession session;
  EXPECT_TRUE(readLevel(name, levelText, session.level).ok()) << name;
  const std::string ship = readText(data / "ship.model");
  EXPECT_TRUE(readShipModel("ship.model", ship, session.level.scale, session.ship).ok());
  session.levelNumber = -1000;
  resetShip(session);
  return session;
}
