// What `glidrax-level rate` prints: a level's rating, or a campaign's, as a
// table for people or as JSON for scripts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pilot/level_rating.h"

// One rated level and how its route came about.
struct RatedLevel {
  std::string file;
  std::size_t routePoints = 0;
  double clearance = 0;  // level units; 0 for a route read from a file
  LevelRating rating;
};

std::string levelText(const RatedLevel& level, const RateSettings& settings);
std::string levelJson(const RatedLevel& level, const RateSettings& settings);

// Where a campaign's folder skips a number: the game ends the campaign at
// the first level file that does not exist, so the levels after it are
// never played.
struct CampaignGap {
  int missing = 0;                        // the first number without a file; 0: no gap
  std::vector<std::string> unratedFiles;  // the level files after it, in number order
};

// A campaign's levels, in order. A player must clear each level to reach
// the next, so the time to reach a level is the sum of the expected times to
// clear the ones before it.
std::string campaignText(const std::string& folder, const std::vector<RatedLevel>& levels,
                         const RateSettings& settings, const CampaignGap& gap = {});
std::string campaignJson(const std::string& folder, const std::vector<RatedLevel>& levels,
                         const RateSettings& settings, const CampaignGap& gap = {});

// Where the difficulty rises by more than one rung from a level to the next:
// the index (0-based) of the later level of each such pair.
std::vector<std::size_t> steepRises(const std::vector<RatedLevel>& levels);

// A rung's success falling by more than kWallPoints from a level to the next.
inline constexpr double kWallPoints = 0.35;
struct SuccessWall {
  std::size_t rung = 0;   // 0-based, weakest first, as ladder()
  std::size_t level = 0;  // the later level of the pair, 0-based
};
std::vector<SuccessWall> successWalls(const std::vector<RatedLevel>& levels);

// A seed is a whole number that fits 64 bits, as rate's --seed and the
// studio take it (CLI11 would wrap a negative one); false for anything else.
bool readSeed(std::string_view text, std::uint64_t& seed);
