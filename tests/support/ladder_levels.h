// The levels the ladder's tests rate: every shipped level with the route of
// its proof flight, then 20 generated zigzags from 12 to 50 level units wide
// (tight to roomy) with a designer's route down their middle. Each holds its
// level with the shipped ship at its start; past the gate there is no next
// level to load, so a trial that touches it has arrived.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "content/level_files.h"
#include "content/route_text.h"
#include "sim/game_session.h"
#include "tests/support/level_generator.h"
#include "tests/support/shipped_levels.h"
#include "tests/support/text_file.h"

struct LadderLevel {
  std::string name;
  GameSession start;
  std::vector<RoutePoint> handRoute;
};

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

inline std::vector<RoutePoint> routeIn(const std::string& name, const std::string& text) {
  std::vector<RoutePoint> route;
  std::string error;
  EXPECT_TRUE(parseRoute(name, text, route, error)) << error;
  return route;
}

// Every shipped level of `data` with the route of its proof flight.
inline std::vector<LadderLevel> shippedLadderLevels(const std::filesystem::path& data) {
  std::vector<LadderLevel> levels;
  for (int n : shippedLevels(data)) {
    const std::string name = levelFileName(n);
    const std::filesystem::path flight = shippedFlight(data, n);
    levels.push_back({name, ratedSession(name, readText(data / name), data),
                      routeIn(flight.string(), readText(flight))});
  }
  return levels;
}

// The 20 zigzags, with the shipped ship of `data`.
inline std::vector<LadderLevel> generatedLadderLevels(const std::filesystem::path& data) {
  std::vector<LadderLevel> levels;
  for (int i = 0; i < 20; ++i) {
    const double width = 12 + 2 * i;
    const GradedLevel level = generateGradedLevel(width, static_cast<std::uint32_t>(i + 1));
    const std::string name = "zigzag " + std::to_string(static_cast<int>(width)) + " wide";
    levels.push_back({name, ratedSession(name, level.text, data), routeIn(name, level.handRoute)});
  }
  return levels;
}

inline std::vector<LadderLevel> ladderLevels(const std::filesystem::path& data) {
  std::vector<LadderLevel> levels = shippedLadderLevels(data);
  for (LadderLevel& level : generatedLadderLevels(data)) levels.push_back(std::move(level));
  return levels;
}
