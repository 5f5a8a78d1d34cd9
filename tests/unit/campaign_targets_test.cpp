// The shipped campaign as the ladder of pilots rates it: a newcomer clears
// the first levels, the difficulty climbs one rung at a time, the last levels
// need a practised or an expert player and the last an expert, the expert
// never depends on luck, and the proof flights keep a practised player's
// rhythm.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/flight_text.h"
#include "content/route_text.h"
#include "pilot/level_rating.h"
#include "pilot/pilot_ladder.h"
#include "pilot/widest_route.h"
#include "sim/load_level.h"
#include "tests/support/shipped_data_copy.h"
#include "tests/support/shipped_levels.h"
#include "tests/support/text_file.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = GLIDRAX_DATA;

constexpr int kFirstTimer = 1, kPractised = 4, kExpert = 5;

const Rung& rung(int number) { return ladder()[static_cast<std::size_t>(number - 1)]; }

// Every shipped level rated once, as `glidrax-level rate --campaign data`
// rates it: along its widest route, 50 trials per rung from seed 1.
std::vector<LevelRating> rateShippedCampaign() {
  const ShippedDataCopy data(kData);
  std::vector<std::unique_ptr<GameSession>> starts;
  std::vector<LevelToRate> levels;
  for (int n = 1; n <= data.lastLevel(); ++n) {
    auto start = std::make_unique<GameSession>();
    start->levelNumber = n;
    const LoadResult loaded = loadLevel(*start);
    EXPECT_TRUE(loaded.ok()) << loaded.message;
    if (!loaded.ok()) return {};
    resetShip(*start);
    const WideRoute wide = widestRoute(start->level, start->ship);
    EXPECT_FALSE(wide.route.empty()) << "level " << n << " has no route";
    levels.push_back({start.get(), wide.route});
    starts.push_back(std::move(start));
  }
  RateSettings settings;
  settings.threads = 4;
  return rateLevels(levels, settings);
}

double rate(const LevelRating& level, int rungNumber) {
  return level.rungs[static_cast<std::size_t>(rungNumber - 1)].rate();
}

// Expected time for a player of the rung to clear the first `count` levels.
double msToClear(const std::vector<LevelRating>& levels, std::size_t count, int rungNumber) {
  double ms = 0;
  for (std::size_t i = 0; i < count; ++i)
    ms += expectedClearMs(levels[i].rungs[static_cast<std::size_t>(rungNumber - 1)]);
  return ms;
}

TEST(ShippedCampaign, ClimbsFromTheFirstTimerToTheExpertOneRungAtATime) {
  const std::vector<LevelRating> levels = rateShippedCampaign();
  ASSERT_GE(levels.size(), 12u);
  EXPECT_LE(levels.size(), 16u);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::string level = "level " + std::to_string(i + 1);
    if (i < 3) {
      EXPECT_GE(rate(levels[i], kFirstTimer), 0.8) << level;
      EXPECT_LE(levels[i].perfect.trial.ms, 15000) << level;
    }
    if (i > 0) {
      EXPECT_LE(levels[i].difficulty, levels[i - 1].difficulty + 1) << level;
    }
    if (i + 3 >= levels.size()) {
      EXPECT_GE(levels[i].difficulty, kPractised) << level;
      EXPECT_LE(levels[i].difficulty, kExpert) << level;
    }
    // Skill, not luck: the expert all but always clears it.
    EXPECT_GE(rate(levels[i], kExpert), 0.95) << level;
    EXPECT_LE(levels[i].perfect.trial.ms, 60000) << level;
  }
  EXPECT_EQ(levels.back().difficulty, kExpert);
  EXPECT_LT(msToClear(levels, 3, kFirstTimer), 10 * 60000.0);
  EXPECT_LT(msToClear(levels, levels.size(), kPractised), 30 * 60000.0);
}

// Each proof flight is a practised player's flight: it names the route it
// flew, and no two key changes come closer than that player can press.
TEST(ShippedCampaign, ProofFlightsKeepAPractisedPlayersRhythm) {
  for (int n : shippedLevels(kData)) {
    const fs::path path = shippedFlight(kData, n);
    const std::string text = readText(path);
    Flight flight;
    std::string error;
    ASSERT_TRUE(parseFlight(path.string(), text, flight, error)) << error;
    std::vector<RoutePoint> route;
    EXPECT_TRUE(parseRoute(path.string(), text, route, error)) << error;
    const KeyChanges changes = countKeyChanges(flight);
    EXPECT_GT(changes.count, 0u) << path;
    if (changes.count > 1) {
      EXPECT_GE(changes.shortestGapMs, rung(kPractised).pilot.limits.minGapMs) << path;
    }
  }
}

}  // namespace
