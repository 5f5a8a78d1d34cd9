// The person-limited pilots: they arrive where a person can, fail where the
// delay defeats them, keep to their limits, and repeat a trial from its seed.
#include "pilot/person_pilot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pilot/level_rating.h"
#include "sim/load_level.h"
#include "tests/support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = GLIDRAX_DATA;

std::vector<RoutePoint> shippedRoute(int level) {
  std::ifstream in(kData / "flights" / ("level" + std::to_string(level) + ".flight"));
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<RoutePoint> route;
  std::string error;
  EXPECT_TRUE(parseRoute(text.str(), route, error)) << error;
  return route;
}

// The shipped levels in a scratch folder, where the gate's load of the next
// level finds its file; `start` holds level `n` with the ship at its start.
class ShippedLevel : public ::testing::Test {
 protected:
  void load(int n) {
    folder_.copyFilesFrom(kData);
    start.levelNumber = n;
    const LoadResult loaded = loadLevel(start);
    ASSERT_TRUE(loaded.ok()) << loaded.message;
    resetShip(start);
  }
  PersonTrial fly(const std::vector<RoutePoint>& route, const PersonLimits& limits,
                  Foresight foresight, std::uint64_t seed) {
    GameSession session = start;
    return flyAsPerson(session, route, limits, foresight, seed, kFixedTimeCapMs);
  }
  GameSession start;

 private:
  ScratchFolder folder_;
};

TEST_F(ShippedLevel, PerfectLimitsFlyLevelOneEveryTime) {
  load(1);
  const LevelRating rating = rateLevel(start, shippedRoute(1), RateSettings{{}, 5, 1});
  EXPECT_TRUE(rating.perfect.arrived) << rating.perfect.fault;
  EXPECT_EQ(rating.timeLimitMs, kTimeLimitFactor * rating.perfect.ms);
  EXPECT_EQ(rating.practised.successes, 5) << rating.practised.firstFault;
  EXPECT_GT(rating.practised.medianMs, 0);
}

// Level 2 has two stops: the practised pilot allows for its delay and
// arrives; the novice, acting on what it sees, overshoots, though with no
// delay the same pilot arrives.
TEST_F(ShippedLevel, TheDelayDefeatsTheNoviceButNotThePractisedPilot) {
  load(2);
  const std::vector<RoutePoint> route = shippedRoute(2);
  const PilotRating practised =
      ratePilot(start, route, PersonLimits{}, Foresight::Practised, 10, 3, kFixedTimeCapMs);
  EXPECT_EQ(practised.successes, 10) << practised.firstFault;
  const PilotRating novice =
      ratePilot(start, route, PersonLimits{}, Foresight::Novice, 10, 3, kFixedTimeCapMs);
  EXPECT_EQ(novice.successes, 0);
  EXPECT_NE(novice.firstFault.find("touched a wall"), std::string::npos) << novice.firstFault;
  PersonLimits noDelay;
  noDelay.delayMs = 0;
  const PersonTrial seeing = fly(route, noDelay, Foresight::Novice, 3);
  EXPECT_TRUE(seeing.arrived) << seeing.fault;
}

TEST_F(ShippedLevel, AFailedTrialSaysWhy) {
  load(2);
  struct Case {
    std::vector<RoutePoint> route;
    const char* fault;
  };
  for (const Case& c : {Case{{{false, -65, 80}}, "touched a wall"},  // straight up into a wall
                        Case{{}, "no points"}}) {
    const PersonTrial trial = fly(c.route, PersonLimits{}, Foresight::Practised, 1);
    EXPECT_FALSE(trial.arrived);
    EXPECT_NE(trial.fault.find(c.fault), std::string::npos) << trial.fault;
  }
}

TEST_F(ShippedLevel, ATrialRepeatsFromItsSeedAndDiffersFromAnother) {
  load(2);
  const std::vector<RoutePoint> route = shippedRoute(2);
  auto changes = [&](std::uint64_t seed) {
    std::vector<std::int64_t> landed;
    for (const KeyChange& c : fly(route, PersonLimits{}, Foresight::Practised, seed).changes)
      landed.push_back(c.landedMs);
    return landed;
  };
  EXPECT_EQ(changes(11), changes(11));
  EXPECT_NE(changes(11), changes(12));
}

// Key changes keep the least gap, land up to the jitter after they were
// chosen and act from the first step that starts after they landed.
TEST_F(ShippedLevel, KeyChangesKeepToTheLimits) {
  load(2);
  const std::vector<RoutePoint> route = shippedRoute(2);
  for (const PersonLimits& limits :
       {PersonLimits{}, PersonLimits{150, 200, 40, 16}, PersonLimits{180, 120, 0, 12}}) {
    SCOPED_TRACE(::testing::Message() << "gap " << limits.minGapMs << ", jitter " << limits.jitterMs
                                      << ", step " << limits.stepMs);
    const PersonTrial trial = fly(route, limits, Foresight::Practised, 5);
    ASSERT_GT(trial.changes.size(), 10u);
    std::set<std::int64_t> lateness;
    for (std::size_t i = 0; i < trial.changes.size(); ++i) {
      const KeyChange& c = trial.changes[i];
      lateness.insert(c.landedMs - c.chosenMs);
      EXPECT_GE(c.landedMs, c.chosenMs);
      EXPECT_LE(c.landedMs, c.chosenMs + limits.jitterMs);
      EXPECT_GE(c.appliedMs, c.landedMs);
      EXPECT_LT(c.appliedMs, c.landedMs + limits.stepMs);
      EXPECT_EQ(c.appliedMs % limits.stepMs, 0);
      if (i > 0) {
        EXPECT_GE(c.landedMs - trial.changes[i - 1].landedMs, limits.minGapMs);
        EXPECT_GE(c.appliedMs - trial.changes[i - 1].appliedMs, limits.minGapMs);
        EXPECT_FALSE(c.keys == trial.changes[i - 1].keys);
      }
    }
    // The noise is there when asked for, and only then.
    EXPECT_EQ(lateness.size() > 1, limits.jitterMs > 0);
  }
}

TEST(Difficulty, FollowsFromBothPilotsRates) {
  struct Case {
    double practised, novice;
    const char* word;
  };
  for (const Case& c :
       {Case{1, 1, "easy"}, Case{1, 0.8, "easy"}, Case{1, 0.78, "fair"}, Case{0.5, 0.2, "fair"},
        Case{1, 0.18, "hard"}, Case{0.8, 0, "hard"}, Case{0.78, 0, "expert"},
        Case{0.2, 0, "expert"}, Case{0.18, 0, "unflyable"}, Case{0, 0, "unflyable"}}) {
    EXPECT_EQ(difficultyName(judgeDifficulty(c.practised, c.novice)), c.word)
        << c.practised << " " << c.novice;
  }
}

}  // namespace
