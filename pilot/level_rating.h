// Rating a level: how well can people fly it? Every rung of the ladder flies
// it over seeded trials along a route; the success rates give the level's
// difficulty, and the times what a player can expect to spend on it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pilot/person_pilot.h"
#include "pilot/pilot_ladder.h"
#include "pilot/search_progress.h"

struct RateSettings {
  int trials = 50;                // per rung
  std::uint64_t seed = 1;         // the same seed gives the same rating
  std::int32_t stepMs = 0;        // of one flight step; 0: each trial draws its own frame step
  unsigned threads = 0;           // 0: every processor; the rating is the same for any
  const Ladder* rungs = nullptr;  // the ladder to fly; nullptr: ladder()
};

struct RungRating {
  int trials = 0;
  int successes = 0;
  double medianMs = 0;      // of the successful trials; 0 when none
  double meanMs = 0;        // of the successful trials; 0 when none
  double meanFailedMs = 0;  // time to the end of a failed trial; 0 when none failed
  std::string firstFault;   // of the first failed trial, when one failed
  double rate() const { return trials > 0 ? static_cast<double>(successes) / trials : 0; }
};

// The 95% interval of a success rate (Wilson's score interval), which stays
// inside 0..1 and is sound at 0 and all successes too.
struct RateInterval {
  double low = 0, high = 1;
};
RateInterval wilsonInterval(int successes, int trials);

// 1/p, and the time a player spends until a first clear: the time of a
// success plus that of the (1 - p)/p failed attempts expected before it.
// Both are infinite when no trial succeeded.
double expectedAttempts(const RungRating& rating);
double expectedClearMs(const RungRating& rating);

// A trial ends unfinished after this many times the perfect pilot's time,
// or after the fixed cap when the perfect pilot does not arrive.
inline constexpr std::int64_t kTimeLimitFactor = 4;
inline constexpr std::int64_t kFixedTimeCapMs = 300000;

// The strategy alone, with no limits, and the time limit it sets the trials.
struct PerfectFlight {
  PersonTrial trial;
  std::int64_t timeLimitMs = kFixedTimeCapMs;
};
PerfectFlight flyPerfect(const GameSession& start, const std::vector<RoutePoint>& route,
                         std::int32_t stepMs);

struct LevelRating {
  PerfectFlight perfect;
  std::array<RungRating, kRungCount> rungs;  // weakest first, as ladder()
  int difficulty = kBeyondLadder;
  bool firm = false;  // firmDifficulty of the rungs
};

// Whether the difficulty is decided with a margin: the 95% interval of the
// rung that clears lies at or above kClearsRate, and those of every weaker
// rung below it.
bool firmDifficulty(const std::array<RungRating, kRungCount>& rungs, int difficulty);

// A level to rate: `start` holds it loaded with the ship at its start.
struct LevelToRate {
  const GameSession* start = nullptr;
  std::vector<RoutePoint> route;
};

// What a rating keeps of a trial: not its key changes, so that many
// thousands of trials fit in memory.
struct TrialOutcome {
  bool arrived = false;
  std::int64_t ms = 0;
  std::string fault;
};

// The rungs' ratings and the difficulty from a level's trials, rung by rung
// (weakest first, `perRung` trials each, in trial order): the same for
// trials flown on any number of threads, or in any number of browser workers.
void judgeTrials(LevelRating& rating, const TrialOutcome* trials, int perRung);

// Rates every level with every rung, all trials spread over the threads;
// `progress`, when given, hears how far the trials have come, on the
// calling thread.
std::vector<LevelRating> rateLevels(const std::vector<LevelToRate>& levels,
                                    const RateSettings& settings,
                                    const SearchProgress& progress = {});
LevelRating rateLevel(const GameSession& start, const std::vector<RoutePoint>& route,
                      const RateSettings& settings);

// Trial `trial` of rung `rung` from the settings' seed: its person (drawPerson)
// and its noise depend on these three alone. `stepMs` 0 flies the person's
// own frame step.
PersonTrial flyTrial(const GameSession& start, const std::vector<RoutePoint>& route,
                     const Rung& rung, std::uint64_t seed, int trial, std::int32_t stepMs,
                     std::int64_t timeLimitMs);
