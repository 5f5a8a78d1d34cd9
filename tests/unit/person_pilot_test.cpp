// The person-limited pilots: they arrive where a person can, fail where the
// delay defeats them, keep to their limits, and repeat a trial from its seed.
#include "pilot/person_pilot.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pilot/level_rating.h"
#include "pilot/pilot_ladder.h"
#include "pilot/rung_flight.h"
#include "sim/load_level.h"
#include "tests/support/shipped_data_copy.h"
#include "tests/support/shipped_levels.h"
#include "tests/support/text_file.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = GLIDRAX_DATA;

std::vector<RoutePoint> shippedRoute(int level) {
  std::vector<RoutePoint> route;
  std::string error;
  EXPECT_TRUE(parseRoute("flight", readText(shippedFlight(kData, level)), route, error)) << error;
  return route;
}

// The shipped levels in a scratch folder, where the gate's load of the next
// level finds its file; `start` holds level `n` with the ship at its start.
class ShippedLevel : public ::testing::Test {
 protected:
  void load(int n) {
    start.levelNumber = n;
    const LoadResult loaded = loadLevel(start);
    ASSERT_TRUE(loaded.ok()) << loaded.message;
    resetShip(start);
  }
  PersonTrial fly(const std::vector<RoutePoint>& route, const PilotProfile& pilot,
                  std::uint64_t seed) {
    GameSession session = start;
    return flyAsPerson(session, route, pilot, seed, kFixedTimeCapMs);
  }
  GameSession start;

 private:
  ShippedDataCopy data_{kData};
};

TEST_F(ShippedLevel, PerfectLimitsFlyLevelOneEveryTime) {
  load(1);
  const LevelRating rating = rateLevel(start, shippedRoute(1), RateSettings{5, 1, 12, 2});
  EXPECT_TRUE(rating.perfect.trial.arrived) << rating.perfect.trial.fault;
  EXPECT_EQ(rating.perfect.timeLimitMs, kTimeLimitFactor * rating.perfect.trial.ms);
  for (const RungRating& rung : rating.rungs) {
    EXPECT_EQ(rung.successes, 5) << rung.firstFault;
    EXPECT_GT(rung.medianMs, 0);
  }
  EXPECT_EQ(rating.difficulty, 1);
}

// Level 10 has two stops in a corridor with two right angles. A pilot that
// leads its late view with the right model of the ship arrives; one that
// misjudges the thrust by a third brakes at the wrong time and touches a wall.
TEST_F(ShippedLevel, MisjudgingTheShipDefeatsAPilotThatSeesWell) {
  load(10);
  const std::vector<RoutePoint> route = shippedRoute(10);
  const PilotProfile right{PersonLimits{}, 0, 1};
  EXPECT_TRUE(fly(route, right, 3).arrived);
  int failures = 0;
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    const PersonTrial trial = fly(route, PilotProfile{PersonLimits{}, 0.6, 1}, seed);
    EXPECT_LE(std::abs(trial.thrustBelief - 1), 0.6);
    EXPECT_LE(std::abs(trial.turnBelief - 1), 0.6);
    failures += !trial.arrived;
  }
  EXPECT_GT(failures, 0);
}

// A rung's proof flight: the keys of its first trial to reach the gate, in
// the timeline's own steps, which replay to the gate as written, with no two
// key changes closer than the rung's least gap.
TEST_F(ShippedLevel, ARungsFlightReplaysWithThePersonsRhythm) {
  load(2);
  const std::vector<RoutePoint> route = shippedRoute(2);
  for (const char* name : {"practised", "first-timer"}) {
    const Rung& rung = *findRung(name);
    const RungFlight flown = flyAsRung(start, route, rung);
    ASSERT_TRUE(flown.found) << name << ": " << flown.fault;
    Flight read;
    std::string error;
    ASSERT_TRUE(parseFlight("rung.flight", flightText(flown.flight), read, error)) << error;
    GameSession replay = start;
    const FlightReport report = flyTimeline(replay, read);
    EXPECT_TRUE(report.arrived) << name << ": " << report.fault;
    EXPECT_EQ(report.ms, flown.arrivedMs) << name;
    const KeyChanges changes = countKeyChanges(read);
    EXPECT_GT(changes.count, 5u) << name;
    EXPECT_GE(changes.shortestGapMs, rung.pilot.limits.minGapMs) << name;
  }
}

TEST_F(ShippedLevel, AFailedTrialSaysWhy) {
  load(2);
  struct Case {
    std::vector<RoutePoint> route;
    const char* fault;
  };
  for (const Case& c : {Case{{{false, -65, 80}}, "touched wall"},  // straight up into a wall
                        Case{{}, "no points"}}) {
    const PersonTrial trial = fly(c.route, PilotProfile{}, 1);
    EXPECT_FALSE(trial.arrived);
    EXPECT_NE(trial.fault.find(c.fault), std::string::npos) << trial.fault;
  }
}

TEST_F(ShippedLevel, ATrialRepeatsFromItsSeedAndDiffersFromAnother) {
  load(2);
  const std::vector<RoutePoint> route = shippedRoute(2);
  auto changes = [&](std::uint64_t seed) {
    std::vector<std::int64_t> landed;
    for (const KeyChange& c : fly(route, PilotProfile{}, seed).changes)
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
    const PersonTrial trial = fly(route, PilotProfile{limits, 0, 1}, 5);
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

TEST(Difficulty, IsTheWeakestRungThatClearsHalfItsTrials) {
  struct Case {
    std::array<double, kRungCount> rates;  // first-timer first
    int difficulty;
    const char* name;
  };
  for (const Case& c :
       {Case{{1, 1, 1, 1, 1}, 1, "first-timer"}, Case{{0.5, 1, 1, 1, 1}, 1, "first-timer"},
        Case{{0.48, 0.5, 1, 1, 1}, 2, "beginner"}, Case{{0, 0, 0.9, 1, 1}, 3, "casual"},
        Case{{0, 0, 0, 0.6, 1}, 4, "practised"}, Case{{0, 0, 0, 0, 0.5}, 5, "expert"},
        Case{{0, 0, 0, 0, 0.49}, 6, "beyond the expert"}}) {
    EXPECT_EQ(judgeDifficulty(c.rates), c.difficulty) << c.name;
    EXPECT_EQ(difficultyName(c.difficulty), c.name);
  }
}

// Firm when the interval of the rung that clears lies at or above one half
// and every weaker rung's below it; 50 trials a rung.
TEST(Difficulty, IsFirmOnlyWhenTheDecidingIntervalsLieOnTheirSide) {
  struct Case {
    std::array<int, kRungCount> successes;  // of 50, first-timer first
    bool firm;
  };
  for (const Case& c : {Case{{50, 50, 50, 50, 50}, true}, Case{{26, 50, 50, 50, 50}, false},
                        Case{{0, 5, 40, 50, 50}, true}, Case{{0, 20, 40, 50, 50}, false},
                        Case{{0, 5, 30, 50, 50}, false}, Case{{0, 0, 0, 0, 10}, true},
                        Case{{0, 0, 0, 0, 22}, false}, Case{{30, 0, 0, 0, 0}, false}}) {
    std::array<RungRating, kRungCount> rungs;
    std::array<double, kRungCount> rates;
    for (std::size_t k = 0; k < kRungCount; ++k) {
      rungs[k].trials = 50;
      rungs[k].successes = c.successes[k];
      rates[k] = rungs[k].rate();
    }
    EXPECT_EQ(firmDifficulty(rungs, judgeDifficulty(rates)), c.firm)
        << c.successes[0] << " " << c.successes[1] << " " << c.successes[2] << " " << c.successes[3]
        << " " << c.successes[4];
  }
}

// Each trial's person lies within its rung's ranges, comes from its seed
// alone, and over many seeds takes every frame step from 10 to 17 ms.
TEST(Person, IsDrawnWithinTheRungsRangesFromTheSeedAlone) {
  for (const Rung& rung : ladder()) {
    std::set<std::int32_t> steps;
    std::set<double> cruises;
    for (std::uint64_t seed = 0; seed < 400; ++seed) {
      const PilotProfile p = drawPerson(rung, seed);
      const RungHabits& h = rung.habits;
      EXPECT_GE(p.cruise, h.cruise.low);
      EXPECT_LE(p.cruise, h.cruise.high);
      EXPECT_GE(p.driftCorrected, h.driftCorrected.low);
      EXPECT_LE(p.driftCorrected, h.driftCorrected.high);
      EXPECT_GE(p.aimDeg, h.aimDeg.low);
      EXPECT_LE(p.aimDeg, h.aimDeg.high);
      EXPECT_GE(p.brakingMarginMs, h.brakingMarginMs.low);
      EXPECT_LE(p.brakingMarginMs, h.brakingMarginMs.high);
      EXPECT_EQ(p.limits.delayMs, rung.pilot.limits.delayMs);
      EXPECT_EQ(p.misjudge, rung.pilot.misjudge);
      const PilotProfile again = drawPerson(rung, seed);
      EXPECT_EQ(again.cruise, p.cruise);
      EXPECT_EQ(again.limits.stepMs, p.limits.stepMs);
      EXPECT_EQ(drawPerson(rung, seed, 12).limits.stepMs, 12);
      steps.insert(p.limits.stepMs);
      cruises.insert(p.cruise);
    }
    EXPECT_EQ(steps, (std::set<std::int32_t>{10, 11, 12, 13, 14, 15, 16, 17})) << rung.name;
    EXPECT_GT(cruises.size(), 350u) << rung.name << ": the habits are drawn, not fixed";
  }
}

}  // namespace
