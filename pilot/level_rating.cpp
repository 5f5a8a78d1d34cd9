/*
 * Turns simulated flights into a difficulty with a measure of its certainty. For each level a
 * perfect flight comes first, since its time sets the limit for the trials. The trials of all
 * levels then run as one flat list of jobs, each writing its own slot. Once they are done, each
 * level's block of slots is summed up rung by rung and judged.
 */
#include "pilot/level_rating.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "pilot/parallel_jobs.h"

namespace {

// Takes a copy because sorting reorders it. An even count averages the middle two: 10, 20, 40, 80
// gives 30.
double median(std::vector<std::int64_t> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  if (values.size() % 2 == 1) return static_cast<double>(values[mid]);
  return (static_cast<double>(values[mid - 1]) + static_cast<double>(values[mid])) / 2;
}

double mean(const std::vector<std::int64_t>& values) {
  if (values.empty()) return 0;
  double sum = 0;
  for (std::int64_t v : values) sum += static_cast<double>(v);
  return sum / static_cast<double>(values.size());
}

// A trial's seed, spread so that neighbouring trials and rungs share nothing.
std::uint64_t trialSeed(std::uint64_t seed, int rung, int trial) {
  // Both halves of the seed go in, as seed_seq keeps only 32 bits of each value.
  std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                         static_cast<std::uint32_t>(rung), static_cast<std::uint32_t>(trial)};
  std::uint32_t words[2];
  sequence.generate(words, words + 2);
  return (static_cast<std::uint64_t>(words[0]) << 32) | words[1];
}

RungRating summarise(const TrialOutcome* trials, int count) {
  RungRating rating;
  std::vector<std::int64_t> times, failed;
  for (int i = 0; i < count; ++i) {
    const TrialOutcome& trial = trials[i];
    ++rating.trials;
    if (trial.arrived) {
      ++rating.successes;
      times.push_back(trial.ms);
    } else {
      failed.push_back(trial.ms);
      if (rating.firstFault.empty())
        rating.firstFault = "trial " + std::to_string(i + 1) + ": " + trial.fault;
    }
  }
  rating.meanMs = mean(times);
  rating.meanFailedMs = mean(failed);
  // Comes after the mean, because the move gives the times away.
  rating.medianMs = median(std::move(times));
  return rating;
}

}  // namespace

// No trials leave the whole range 0 to 1. With 50 successes in 50 the interval is about 0.93 to 1,
// so even a perfect score keeps some doubt.
RateInterval wilsonInterval(int successes, int trials) {
  if (trials <= 0) return {0, 1};
  constexpr double z = 1.959963984540054;  // the 97.5th percentile of the normal
  const double n = trials, p = static_cast<double>(successes) / n;
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z / (1 + z * z / n) * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

double expectedAttempts(const RungRating& rating) {
  if (rating.successes == 0) return std::numeric_limits<double>::infinity();
  return 1 / rating.rate();
}

double expectedClearMs(const RungRating& rating) {
  if (rating.successes == 0) return std::numeric_limits<double>::infinity();
  // At a rate of 0.25, four attempts are expected, three of them failed: means of 8000 ms and 3000
  // ms give 8000 + 3 * 3000 = 17000 ms.
  return rating.meanMs + (expectedAttempts(rating) - 1) * rating.meanFailedMs;
}

// `difficulty` counts from 1 and k from 0: for difficulty 3, k = 0 and 1 must lie below the
// clearing rate and k = 2 at or above it. Stronger rungs are not looked at.
bool firmDifficulty(const std::array<RungRating, kRungCount>& rungs, int difficulty) {
  for (int k = 0; k < kRungCount; ++k) {
    const RungRating& r = rungs[static_cast<std::size_t>(k)];
    const RateInterval interval = wilsonInterval(r.successes, r.trials);
    if (k + 1 < difficulty && interval.high >= kClearsRate) return false;
    if (k + 1 == difficulty && interval.low < kClearsRate) return false;
  }
  return true;
}

void judgeTrials(LevelRating& rating, const TrialOutcome* trials, int perRung) {
  std::array<double, kRungCount> rates{};
  for (std::size_t rung = 0; rung < kRungCount; ++rung) {
    rating.rungs[rung] = summarise(trials + rung * static_cast<std::size_t>(perRung), perRung);
    rates[rung] = rating.rungs[rung].rate();
  }
  rating.difficulty = judgeDifficulty(rates);
  rating.firm = firmDifficulty(rating.rungs, rating.difficulty);
}

PerfectFlight flyPerfect(const GameSession& start, const std::vector<RoutePoint>& route,
                         std::int32_t stepMs) {
  PilotProfile pilot = kPerfectPilot;
  // There is no drawn person here to supply a frame step, so 0 falls back to the game's own.
  pilot.limits.stepMs = stepMs > 0 ? stepMs : kFlightStepMs;
  PerfectFlight perfect;
  GameSession session = start;
  perfect.trial = flyAsPerson(session, route, pilot, 0, kFixedTimeCapMs);
  // A 12000 ms flight gives the trials 48000 ms; without an arrival the fixed cap stays.
  if (perfect.trial.arrived) perfect.timeLimitMs = kTimeLimitFactor * perfect.trial.ms;
  return perfect;
}

PersonTrial flyTrial(const GameSession& start, const std::vector<RoutePoint>& route,
                     const Rung& rung, std::uint64_t seed, int trial, std::int32_t stepMs,
                     std::int64_t timeLimitMs) {
  const std::uint64_t noise = trialSeed(seed, rung.number, trial);
  GameSession session = start;
  return flyAsPerson(session, route, drawPerson(rung, noise, stepMs), noise, timeLimitMs);
}

std::vector<LevelRating> rateLevels(const std::vector<LevelToRate>& levels,
                                    const RateSettings& settings, const SearchProgress& progress) {
  const Ladder& rungs = settings.rungs ? *settings.rungs : ladder();
  std::vector<LevelRating> ratings(levels.size());
  // These must all finish before the trials start, as each trial reads its level's time limit.
  runJobs(levels.size(), settings.threads, [&](std::size_t i) {
    ratings[i].perfect = flyPerfect(*levels[i].start, levels[i].route, settings.stepMs);
  });
  // One job a trial, so that a long level's trials spread over the threads
  // as well as a short one's.
  const std::size_t perLevel = static_cast<std::size_t>(kRungCount) * settings.trials;
  std::vector<TrialOutcome> trials(levels.size() * perLevel);
  auto flyOne = [&](std::size_t job) {
    // The job number encodes level, rung and trial, in the order judgeTrials expects. With 50
    // trials a rung, job 120 is the first level's rung index 2, trial 20. Zero trials make no
    // jobs, so nothing divides by zero.
    const std::size_t level = job / perLevel;
    const std::size_t rung = job % perLevel / settings.trials;
    const int trial = static_cast<int>(job % settings.trials);
    PersonTrial flown =
        flyTrial(*levels[level].start, levels[level].route, rungs[rung], settings.seed, trial,
                 settings.stepMs, ratings[level].perfect.timeLimitMs);
    trials[job] = {flown.arrived, flown.ms, std::move(flown.fault)};
  };
  if (progress) progress(0, "flying the trials");
  runJobs(trials.size(), settings.threads, flyOne, [&](double done) {
    if (progress) progress(done, "flying the trials");
  });
  for (std::size_t level = 0; level < levels.size(); ++level)
    judgeTrials(ratings[level], trials.data() + level * perLevel, settings.trials);
  return ratings;
}

LevelRating rateLevel(const GameSession& start, const std::vector<RoutePoint>& route,
                      const RateSettings& settings) {
  // One level in gives one rating out, so front() is there to take.
  return rateLevels({{&start, route}}, settings).front();
}
