#include "pilot/level_rating.h"

#include <algorithm>
#include <random>

namespace {

constexpr double kEasyRate = 0.8;
constexpr double kFairRate = 0.2;

double median(std::vector<std::int64_t> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  if (values.size() % 2 == 1) return static_cast<double>(values[mid]);
  return (static_cast<double>(values[mid - 1]) + static_cast<double>(values[mid])) / 2;
}

// Trial i's seed, spread so that neighbouring trials share nothing.
std::uint64_t trialSeed(std::uint64_t seed, int trial) {
  std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                         static_cast<std::uint32_t>(trial)};
  std::uint32_t words[2];
  sequence.generate(words, words + 2);
  return (static_cast<std::uint64_t>(words[0]) << 32) | words[1];
}

}  // namespace

PilotRating ratePilot(const GameSession& start, const std::vector<RoutePoint>& route,
                      const PersonLimits& limits, Foresight foresight, int trials,
                      std::uint64_t seed, std::int64_t timeLimitMs,
                      const SearchProgress& progress) {
  PilotRating rating;
  std::vector<std::int64_t> times;
  for (int i = 0; i < trials; ++i) {
    if (progress) progress(static_cast<double>(i) / trials, "flying the trials");
    GameSession session = start;
    const PersonTrial trial =
        flyAsPerson(session, route, limits, foresight, trialSeed(seed, i), timeLimitMs);
    ++rating.trials;
    if (trial.arrived) {
      ++rating.successes;
      times.push_back(trial.ms);
    } else if (rating.firstFault.empty()) {
      rating.firstFault = "trial " + std::to_string(i + 1) + ": " + trial.fault;
    }
  }
  rating.medianMs = median(std::move(times));
  return rating;
}

LevelRating rateLevel(const GameSession& start, const std::vector<RoutePoint>& route,
                      const RateSettings& settings, const SearchProgress& progress) {
  LevelRating rating;
  // Each pilot's trials are half of the work.
  auto half = [&](double from) -> SearchProgress {
    if (!progress) return {};
    return [&progress, from](double done, std::string_view stage) {
      progress(from + done / 2, stage);
    };
  };
  GameSession session = start;
  rating.perfect =
      flyAsPerson(session, route, kPerfectLimits, Foresight::Practised, 0, kFixedTimeCapMs);
  rating.timeLimitMs =
      rating.perfect.arrived ? kTimeLimitFactor * rating.perfect.ms : kFixedTimeCapMs;
  rating.practised = ratePilot(start, route, settings.limits, Foresight::Practised, settings.trials,
                               settings.seed, rating.timeLimitMs, half(0));
  rating.novice = ratePilot(start, route, settings.limits, Foresight::Novice, settings.trials,
                            settings.seed, rating.timeLimitMs, half(0.5));
  rating.difficulty = judgeDifficulty(rating.practised.rate(), rating.novice.rate());
  return rating;
}

Difficulty judgeDifficulty(double practisedRate, double noviceRate) {
  if (noviceRate >= kEasyRate) return Difficulty::Easy;
  if (noviceRate >= kFairRate) return Difficulty::Fair;
  if (practisedRate >= kEasyRate) return Difficulty::Hard;
  if (practisedRate >= kFairRate) return Difficulty::Expert;
  return Difficulty::Unflyable;
}

std::string_view difficultyName(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Easy:
      return "easy";
    case Difficulty::Fair:
      return "fair";
    case Difficulty::Hard:
      return "hard";
    case Difficulty::Expert:
      return "expert";
    case Difficulty::Unflyable:
      break;
  }
  return "unflyable";
}
