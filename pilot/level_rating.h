// Rating a level: can a person fly it? The practised and the novice pilot
// each fly it over seeded trials along a route; their success rates give a
// one-word difficulty.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pilot/person_pilot.h"
#include "pilot/search_progress.h"

struct RateSettings {
  PersonLimits limits;
  int trials = 50;
  std::uint64_t seed = 1;
};

struct PilotRating {
  int trials = 0;
  int successes = 0;
  double medianMs = 0;     // of the successful trials; 0 when none
  std::string firstFault;  // of the first failed trial, when one failed
  double rate() const { return trials > 0 ? static_cast<double>(successes) / trials : 0; }
};

enum class Difficulty { Easy, Fair, Hard, Expert, Unflyable };

// A trial ends unfinished after this many times the perfect pilot's time,
// or after the fixed cap when the perfect pilot does not arrive.
inline constexpr std::int64_t kTimeLimitFactor = 4;
inline constexpr std::int64_t kFixedTimeCapMs = 300000;

struct LevelRating {
  PersonTrial perfect;  // the strategy alone: no delay, no noise
  std::int64_t timeLimitMs = 0;
  PilotRating practised, novice;
  Difficulty difficulty = Difficulty::Unflyable;
};

// Flies `trials` trials of one pilot from copies of `start` (loaded, ship
// at its start). Trial i's noise is seeded from `seed` and i alone.
PilotRating ratePilot(const GameSession& start, const std::vector<RoutePoint>& route,
                      const PersonLimits& limits, Foresight foresight, int trials,
                      std::uint64_t seed, std::int64_t timeLimitMs,
                      const SearchProgress& progress = {});

// The perfect flight first, for the time limit, then both pilots.
LevelRating rateLevel(const GameSession& start, const std::vector<RoutePoint>& route,
                      const RateSettings& settings, const SearchProgress& progress = {});

// easy: the novice arrives in at least 80% of its trials; fair: in at least
// 20%; hard: the practised pilot arrives in at least 80%; expert: in at
// least 20%; unflyable: less.
Difficulty judgeDifficulty(double practisedRate, double noviceRate);
std::string_view difficultyName(Difficulty difficulty);
