// The ladder rates levels, not routes, and ranks its rungs: on every shipped
// level and on generated levels of graded width, no weaker rung clears a
// level more often than a stronger one beyond the trials' noise, and each
// rung's success along the widest route agrees within 15 points with its
// success along the level's hand route; the shipped levels' widest-route
// rating is the one the campaign's targets check. The rating is the same for
// any number of threads and for the same seed; the figures for a player
// follow their formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/level_files.h"
#include "content/whole_file.h"
#include "pilot/level_rating.h"
#include "pilot/widest_route.h"
#include "sim/load_level.h"
#include "tests/support/ladder_levels.h"
#include "tests/support/shipped_rating.h"
#include "tests/support/text_file.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = GLIDRAX_DATA;
constexpr int kTrials = 150;
constexpr std::uint64_t kSeed = 1;
constexpr double kRouteAgreement = 0.15;

// Whether the weaker rate exceeds the stronger by more than two binomial
// rates of `trials` differ by chance (a two-sided 95% test, plus a trial).
bool beyondNoise(double weaker, double stronger, int trials) {
  const double spread = std::sqrt((weaker * (1 - weaker) + stronger * (1 - stronger)) / trials);
  return weaker - stronger > 1.96 * spread + 1.0 / trials;
}

std::string ratesLine(const LevelRating& rating) {
  std::string line;
  for (const RungRating& r : rating.rungs) {
    char cell[16];
    std::snprintf(cell, sizeof cell, " %4.0f%%", 100 * r.rate());
    line += cell;
  }
  return line;
}

// Every case rated along its widest route and along its hand route: the
// shipped levels along their widest routes as the campaign's targets read
// them (seed 1, 200 trials a rung), the rest here at 150 trials a rung,
// also on four threads.
struct LadderRatings {
  const ShippedCampaign& shipped = shippedCampaign(kData);
  std::vector<LadderLevel> generated = generatedLadderLevels(kData);
  std::vector<const LadderLevel*> cases;
  std::vector<LevelRating> widest, hand;
  LadderRatings() {
    std::vector<LevelToRate> levels;
    for (const LadderLevel& c : shipped.levels) {
      cases.push_back(&c);
      levels.push_back({&c.start, c.handRoute});
    }
    for (const LadderLevel& c : generated) {
      cases.push_back(&c);
      const WideRoute wide = widestRoute(c.start.level, c.start.ship);
      EXPECT_FALSE(wide.route.empty()) << c.name;
      levels.push_back({&c.start, wide.route});
      levels.push_back({&c.start, c.handRoute});
    }
    widest = shippedRating(kData, kSeed);
    RateSettings settings;
    settings.trials = kTrials;
    settings.seed = kSeed;
    settings.threads = kRatingThreads;
    const std::vector<LevelRating> ratings = rateLevels(levels, settings);
    const std::size_t shippedCount = shipped.levels.size();
    hand.assign(ratings.begin(), ratings.begin() + static_cast<std::ptrdiff_t>(shippedCount));
    for (std::size_t i = shippedCount; i < ratings.size(); i += 2) {
      widest.push_back(ratings[i]);
      hand.push_back(ratings[i + 1]);
    }
    std::printf("%-20s %-37s %-37s\n", "level", "widest route: first-timer .. expert",
                "hand route: first-timer .. expert");
    for (std::size_t i = 0; i < cases.size(); ++i)
      std::printf("%-20s %-37s %-37s\n", cases[i]->name.c_str(), ratesLine(widest[i]).c_str(),
                  ratesLine(hand[i]).c_str());
  }
};

// Both tables from one rating of each case along each route, 150 or 200
// trials a rung: enough that chance alone moves a rung's rate by well under
// 15 points. Its ctest entry (shipped_campaign_rating) runs it in one process
// with the campaign's targets, which read the same rating of the shipped
// levels, on the four threads it declares.
TEST(Ladder, IsMonotoneAndRouteRobust) {
  const LadderRatings r;
  ASSERT_GE(r.cases.size(), 21u);
  ASSERT_EQ(r.widest.size(), r.cases.size());
  for (std::size_t i = 0; i < r.cases.size(); ++i) {
    for (const LevelRating* rating : {&r.widest[i], &r.hand[i]}) {
      for (std::size_t k = 0; k + 1 < kRungCount; ++k) {
        const RungRating &weaker = rating->rungs[k], &stronger = rating->rungs[k + 1];
        EXPECT_FALSE(beyondNoise(weaker.rate(), stronger.rate(), weaker.trials))
            << r.cases[i]->name << (rating == &r.widest[i] ? ", widest route" : ", hand route")
            << ": " << ladder()[k].name << " " << weaker.rate() << " against "
            << ladder()[k + 1].name << " " << stronger.rate();
      }
    }
    for (std::size_t k = 0; k < kRungCount; ++k)
      EXPECT_LE(std::fabs(r.widest[i].rungs[k].rate() - r.hand[i].rungs[k].rate()),
                kRouteAgreement + 1e-9)
          << r.cases[i]->name << ", " << ladder()[k].name << ": widest "
          << r.widest[i].rungs[k].rate() << ", hand " << r.hand[i].rungs[k].rate();
  }
}

TEST(Ladder, RatesTheSameForAnyThreadCountAndSeed) {
  const std::string name = levelFileName(2);
  const GameSession start = ratedSession(name, readText(kData / name), kData);
  const std::vector<RoutePoint> route = widestRoute(start.level, start.ship).route;
  auto rate = [&](unsigned threads, std::uint64_t seed) {
    RateSettings settings{12, seed, 0, threads};
    return rateLevel(start, route, settings);
  };
  auto same = [](const LevelRating& a, const LevelRating& b) {
    for (int k = 0; k < kRungCount; ++k) {
      const RungRating &x = a.rungs[static_cast<std::size_t>(k)],
                       &y = b.rungs[static_cast<std::size_t>(k)];
      if (x.successes != y.successes || x.medianMs != y.medianMs || x.meanMs != y.meanMs ||
          x.meanFailedMs != y.meanFailedMs || x.firstFault != y.firstFault)
        return false;
    }
    return a.difficulty == b.difficulty && a.perfect.timeLimitMs == b.perfect.timeLimitMs;
  };
  const LevelRating one = rate(1, 7);
  EXPECT_TRUE(same(one, rate(3, 7)));
  EXPECT_TRUE(same(one, rate(16, 7)));
  EXPECT_TRUE(same(one, rate(0, 7)));
  EXPECT_FALSE(same(one, rate(0, 8))) << "another seed draws other trials";
}

TEST(Ladder, FiguresForAPlayer) {
  struct Case {
    int successes, trials;
    double low, high, attempts;
  };
  // Wilson's interval at 95%, from its formula by hand.
  for (const Case& c : {Case{50, 50, 0.9287, 1, 1}, Case{0, 50, 0, 0.0713, INFINITY},
                        Case{25, 50, 0.3664, 0.6336, 2}, Case{1, 4, 0.0456, 0.6994, 4}}) {
    const RateInterval interval = wilsonInterval(c.successes, c.trials);
    EXPECT_NEAR(interval.low, c.low, 5e-4) << c.successes << "/" << c.trials;
    EXPECT_NEAR(interval.high, c.high, 5e-4) << c.successes << "/" << c.trials;
    RungRating r;
    r.trials = c.trials;
    r.successes = c.successes;
    EXPECT_EQ(expectedAttempts(r), c.attempts);
  }
  // One success in 20 s after three failed attempts of 10 s on average.
  RungRating r;
  r.trials = 4;
  r.successes = 1;
  r.meanMs = 20000;
  r.meanFailedMs = 10000;
  EXPECT_DOUBLE_EQ(expectedClearMs(r), 20000 + 3 * 10000);
}

}  // namespace
