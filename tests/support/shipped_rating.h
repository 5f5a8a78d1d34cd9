// The shipped campaign rated once per process for every test that reads it:
// the ladder's ranks and the campaign's targets check one rating of each
// seed. Each level is flown along its widest route, the route that
// `glidrax-level rate --campaign data` flies, 200 trials a rung on four
// threads. The rating is the same for any number of threads; a fixed number
// keeps its time the same on every machine, and the ctest entries that rate
// declare four processors.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "pilot/level_rating.h"
#include "pilot/widest_route.h"
#include "tests/support/ladder_levels.h"

inline constexpr int kShippedTrials = 200;
inline constexpr unsigned kRatingThreads = 4;

// The shipped levels with the routes of their proof flights, and each along
// its widest route.
struct ShippedCampaign {
  std::vector<LadderLevel> levels;
  std::vector<LevelToRate> widest;
};

// Loaded once per data folder; the sessions stay where they are for as long
// as the process lives, so the ratings' levels may point at them.
inline const ShippedCampaign& shippedCampaign(const std::filesystem::path& data) {
  static std::map<std::filesystem::path, ShippedCampaign> loaded;
  auto found = loaded.find(data);
  if (found == loaded.end()) {
    found = loaded.emplace(data, ShippedCampaign{shippedLadderLevels(data), {}}).first;
    ShippedCampaign& campaign = found->second;
    for (const LadderLevel& level : campaign.levels) {
      campaign.widest.push_back(
          {&level.start, widestRoute(level.start.level, level.start.ship).route});
      EXPECT_FALSE(campaign.widest.back().route.empty()) << level.name << " has no route";
    }
  }
  return found->second;
}

// The shipped campaign along its widest routes, rated from `seed` the first
// time a test asks for it.
inline const std::vector<LevelRating>& shippedRating(const std::filesystem::path& data,
                                                     std::uint64_t seed) {
  static std::map<std::pair<std::filesystem::path, std::uint64_t>, std::vector<LevelRating>>
      ratings;
  const auto key = std::make_pair(data, seed);
  auto found = ratings.find(key);
  if (found == ratings.end()) {
    RateSettings settings;
    settings.trials = kShippedTrials;
    settings.seed = seed;
    settings.threads = kRatingThreads;
    found = ratings.emplace(key, rateLevels(shippedCampaign(data).widest, settings)).first;
  }
  return found->second;
}
