// No single habit decides a rating: moving any one of the ladder's habit
// ranges, both its ends, 25% up or down moves no level's difficulty by more
// than one rung and no rung's success by more than 20 points, over the
// shipped campaign and 20 generated levels. The same seed draws the same
// people for every table, so what moves is the habit, not the draw; still,
// one changed habit sends a trial down another path, so a move counts only
// beyond what chance alone gives two rates of 100 trials. It prints the
// largest moves of each table, as measured and beyond chance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/level_files.h"
#include "pilot/level_rating.h"
#include "pilot/widest_route.h"
#include "tests/support/ladder_levels.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = GLIDRAX_DATA;
constexpr int kTrials = 100;
constexpr unsigned kThreads = 4;  // as the test's PROCESSORS says
constexpr double kMove = 0.25;
constexpr int kMostRungs = 1;
constexpr double kMostPoints = 0.20;

struct RobustnessCase {
  std::string name;
  const GameSession* start;
  std::vector<RoutePoint> route;
};

// The ladder's levels, each along its widest route, as rate flies them.
std::vector<RobustnessCase> robustnessCases(const std::vector<LadderLevel>& levels) {
  std::vector<RobustnessCase> cases;
  for (const LadderLevel& level : levels) {
    cases.push_back(
        {level.name, &level.start, widestRoute(level.start.level, level.start.ship).route});
    EXPECT_FALSE(cases.back().route.empty()) << level.name;
  }
  return cases;
}

// The ladder with one habit range moved by `factor`, on every rung.
Ladder movedLadder(Habit habit, double factor) {
  Ladder moved = ladder();
  for (Rung& rung : moved) {
    Span& span = habitSpan(rung.habits, habit);
    span.low *= factor;
    span.high *= factor;
  }
  return moved;
}

std::vector<LevelRating> rateAll(const std::vector<RobustnessCase>& cases, const Ladder& rungs) {
  std::vector<LevelToRate> levels;
  for (const RobustnessCase& c : cases) levels.push_back({c.start, c.route});
  RateSettings settings;
  settings.trials = kTrials;
  settings.threads = kThreads;
  settings.rungs = &rungs;
  return rateLevels(levels, settings);
}

// How far two success rates of kTrials trials each differ by chance alone:
// the 95% bound of their difference. A move counts against the 20 points
// only beyond it, so that the test holds on every seed; what it prints is
// the move as measured.
double chanceSpread(double a, double b) {
  return 1.96 * std::sqrt((a * (1 - a) + b * (1 - b)) / kTrials);
}

// The largest moves of one table from the ladder's own, and the largest
// beyond chance.
struct Moves {
  double beyondChance = 0;
  int rungs = 0;
  std::string rungsAt = "-";
  double points = 0;
  std::string pointsAt;
};

Moves movesFrom(const std::vector<RobustnessCase>& cases, const std::vector<LevelRating>& base,
                const std::vector<LevelRating>& moved) {
  Moves m;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const int rungs = std::abs(moved[i].difficulty - base[i].difficulty);
    if (rungs > m.rungs) {
      m.rungs = rungs;
      m.rungsAt = cases[i].name + " (" + std::to_string(base[i].difficulty) + " to " +
                  std::to_string(moved[i].difficulty) + ")";
    }
    for (std::size_t k = 0; k < kRungCount; ++k) {
      const double a = base[i].rungs[k].rate(), b = moved[i].rungs[k].rate();
      const double points = std::fabs(b - a);
      m.beyondChance = std::max(m.beyondChance, points - chanceSpread(a, b));
      if (points > m.points || m.pointsAt.empty()) {
        char at[160];
        std::snprintf(at, sizeof at, "%s, %s (%.0f%% to %.0f%%)", cases[i].name.c_str(),
                      std::string(ladder()[k].name).c_str(), 100 * base[i].rungs[k].rate(),
                      100 * moved[i].rungs[k].rate());
        m.points = points;
        m.pointsAt = at;
      }
    }
  }
  return m;
}

TEST(LadderRobustness, NoOneHabitRangeDecidesARating) {
  const std::vector<LadderLevel> levels = ladderLevels(kData);
  const std::vector<RobustnessCase> cases = robustnessCases(levels);
  ASSERT_GE(cases.size(), 21u);
  const std::vector<LevelRating> base = rateAll(cases, ladder());
  std::printf("%zu levels, %d trials a rung; the largest moves when one habit range moves:\n",
              cases.size(), kTrials);
  std::printf("%-17s %-6s %-6s %-32s %-7s %-8s %s\n", "habit", "move", "rungs", "where", "points",
              "beyond", "where");
  for (const Habit habit : kHabits) {
    for (const double factor : {1 - kMove, 1 + kMove}) {
      const Ladder moved = movedLadder(habit, factor);
      const Moves m = movesFrom(cases, base, rateAll(cases, moved));
      std::printf("%-17s %+4.0f%%  %-6d %-32s %-7.0f %-8.0f %s\n",
                  std::string(habitName(habit)).c_str(), 100 * (factor - 1), m.rungs,
                  m.rungsAt.c_str(), 100 * m.points, 100 * std::max(0.0, m.beyondChance),
                  m.pointsAt.c_str());
      std::fflush(stdout);
      EXPECT_LE(m.rungs, kMostRungs) << habitName(habit) << " x" << factor << ": " << m.rungsAt;
      EXPECT_LE(m.beyondChance, kMostPoints + 1e-9)
          << habitName(habit) << " x" << factor << ": " << m.pointsAt;
    }
  }
}

}  // namespace
