// The shipped campaign as the ladder of pilots rates it, at 200 trials a rung
// (the rating the ladder's ranks read too): a newcomer clears the first
// levels, no rung meets a wall from one level to the next, the last five
// levels are a challenge for the practised player and the expert without
// being luck, a practised player spends half an hour on the whole, and the
// proof flights keep a practised player's rhythm.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "content/flight_text.h"
#include "content/route_text.h"
#include "pilot/level_rating.h"
#include "pilot/pilot_ladder.h"
#include "tests/support/shipped_levels.h"
#include "tests/support/shipped_rating.h"
#include "tests/support/text_file.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = GLIDRAX_DATA;

constexpr int kFirstTimer = 1, kCasual = 3, kPractised = 4, kExpert = 5;
constexpr double kMinute = 60000;

const Rung& rung(int number) { return ladder()[static_cast<std::size_t>(number - 1)]; }

const RungRating& rungOf(const LevelRating& level, int rungNumber) {
  return level.rungs[static_cast<std::size_t>(rungNumber - 1)];
}
double rate(const LevelRating& level, int rungNumber) { return rungOf(level, rungNumber).rate(); }

// Expected time for a player of the rung to clear the first `count` levels.
double msToClear(const std::vector<LevelRating>& levels, std::size_t count, int rungNumber) {
  double ms = 0;
  for (std::size_t i = 0; i < count; ++i) ms += expectedClearMs(rungOf(levels[i], rungNumber));
  return ms;
}

// Every target of the campaign, for the rating of one seed.
void expectCampaignTargets(const std::vector<LevelRating>& levels, std::uint64_t seed) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  ASSERT_GE(levels.size(), 24u);
  ASSERT_LE(levels.size(), 32u);
  const std::size_t count = levels.size(), lastFive = count - 5;
  for (std::size_t i = 0; i < count; ++i) {
    const LevelRating& level = levels[i];
    const std::string name = "level " + std::to_string(i + 1);
    if (i < 3) {
      EXPECT_GE(rate(level, kFirstTimer), 0.8) << name << ": a first-timer's lesson";
    }
    EXPECT_TRUE(level.perfect.trial.arrived) << name << ": the route itself cannot be flown";
    EXPECT_LE(level.perfect.trial.ms, 60000) << name << ": the route flight is too long";
    if (i > 0) {
      const LevelRating& before = levels[i - 1];
      EXPECT_LE(level.difficulty, before.difficulty + 1) << name << ": the difficulty jumps";
      for (int r = kFirstTimer; r <= kExpert; ++r)
        EXPECT_LE(rate(before, r) - rate(level, r), 0.35)
            << name << ": the " << rung(r).name << " meets a wall";
    }
    if (i >= lastFive) {
      EXPECT_LE(rate(level, kPractised), 0.6) << name << ": one of the last five, too easy";
      EXPECT_GE(rate(level, kExpert), 0.7) << name << ": luck, not skill, for the expert";
      EXPECT_LE(rate(level, kExpert), 0.95) << name << ": no challenge for the expert";
    } else {
      EXPECT_GE(rate(level, kExpert), 0.95) << name << ": the expert fails it";
    }
    if (i < count / 2) {
      EXPECT_GE(rate(level, kCasual), kClearsRate) << name << ": the casual player stops short";
    }
  }
  const double practisedMs = msToClear(levels, count, kPractised);
  EXPECT_GE(practisedMs, 25 * kMinute) << "a practised player's campaign is too short";
  EXPECT_LE(practisedMs, 45 * kMinute) << "a practised player's campaign is too long";
  EXPECT_LT(msToClear(levels, 3, kFirstTimer), 10 * kMinute) << "a first-timer reaches level 4";
}

// Its ctest entry runs it in one process with the ladder's ranks, which read
// the same rating.
TEST(ShippedCampaign, MeetsItsTargetsFromSeed1) {
  expectCampaignTargets(shippedRating(kData, 1), 1);
}

// Seeds 2 to 10, by their own ctest entry (label campaign10) in the full
// test run, where seed 1 is checked above: ten seeds, each rated once.
TEST(ShippedCampaign, DISABLED_MeetsItsTargetsFromSeeds2To10) {
  for (std::uint64_t seed = 2; seed <= 10; ++seed)
    expectCampaignTargets(shippedRating(kData, seed), seed);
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
