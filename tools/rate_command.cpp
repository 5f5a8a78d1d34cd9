// glidrax-level rate LEVEL: can a person fly the level? The practised and
// the novice pilot fly it along a route over seeded trials; the command
// prints each one's success rate and median time and a one-word difficulty.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "pilot/level_rating.h"
#include "pilot/route_finder.h"
#include "pilot/waypoint_autopilot.h"
#include "sim/game_session.h"
#include "tools/commands.h"
#include "tools/level_input.h"
#include "tools/terminal_progress.h"

namespace {

struct RateOptions {
  std::string level;      // the level file
  std::string ship;       // the ship model, when not the one beside the level
  std::string routeFrom;  // flight file holding the "# route:" line
  RateSettings settings;
  bool perfect = false;
};

// The route the pilots follow, from `flightPath`'s "# route:" line; false
// with `error` naming the file and the line when it cannot be read.
bool readRoute(const std::string& flightPath, std::vector<RoutePoint>& route, std::string& error) {
  std::string text;
  if (!readTextFile(flightPath, text, error)) return false;
  std::string why;
  if (parseRoute(text, route, why)) return true;
  const std::size_t at = text.find("# route:");
  const long line = at == std::string::npos
                        ? 0
                        : 1 + static_cast<long>(std::count(text.begin(), text.begin() + at, '\n'));
  error = flightPath + (line > 0 ? ":" + std::to_string(line) : "") + ": " + why;
  return false;
}

void printRating(const char* name, const PilotRating& rating) {
  std::printf("%-10s %d/%d arrived (%.0f%%)", name, rating.successes, rating.trials,
              100 * rating.rate());
  if (rating.successes > 0) std::printf(", median %.2f s", rating.medianMs / 1000);
  std::printf("\n");
  if (rating.successes < rating.trials)
    std::printf("%-10s first failure: %s\n", "", rating.firstFault.c_str());
}

int runRate(const RateOptions& options) {
  auto start = std::make_unique<GameSession>();
  std::string error;
  if (!startLevelFrom(options.level, options.ship, *start, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  // The pilots follow the route of --route-from, or else the one the route
  // finder finds, as `glidrax-level route` would write it.
  std::vector<RoutePoint> route;
  if (!options.routeFrom.empty()) {
    if (!readRoute(options.routeFrom, route, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  } else {
    TerminalProgress progress("glidrax-level rate");
    route = findRoute(*start, progress.progress());
    if (route.empty()) {
      const std::string_view word = difficultyName(Difficulty::Unflyable);
      std::printf("%s: the route finder finds no way to the gate\ndifficulty: %.*s\n",
                  options.level.c_str(), static_cast<int>(word.size()), word.data());
      return 1;
    }
  }

  std::printf("%s: %zu route points\n", options.level.c_str(), route.size());
  if (options.perfect) {
    // No noise: every trial would fly the same, so one is flown.
    const PilotRating perfect =
        ratePilot(*start, route, kPerfectLimits, Foresight::Practised, 1, 0, kFixedTimeCapMs);
    printRating("perfect", perfect);
    return perfect.successes > 0 ? 0 : 1;
  }
  TerminalProgress progress("glidrax-level rate");
  const LevelRating rating = rateLevel(*start, route, options.settings, progress.progress());
  progress.clear();
  const PersonLimits& l = options.settings.limits;
  std::printf(
      "limits: %d ms delay, %d ms between key changes, %d ms jitter, %d ms steps; %d "
      "trials from seed %llu; time limit %.1f s\n",
      l.delayMs, l.minGapMs, l.jitterMs, l.stepMs, options.settings.trials,
      static_cast<unsigned long long>(options.settings.seed), rating.timeLimitMs / 1000.0);
  printRating("practised", rating.practised);
  printRating("novice", rating.novice);
  const std::string_view word = difficultyName(rating.difficulty);
  std::printf("difficulty: %.*s\n", static_cast<int>(word.size()), word.data());
  return rating.difficulty == Difficulty::Unflyable ? 1 : 0;
}

}  // namespace

void addRateCommand(CLI::App& app, CommandRun& run) {
  auto options = std::make_shared<RateOptions>();
  CLI::App* rate = app.add_subcommand(
      "rate", "Can a person fly the level? Person-limited pilots fly it over seeded trials");
  addLevelOptions(*rate, options->level, options->ship);
  rate->add_option("--route-from", options->routeFrom,
                   "flight file whose \"# route:\" line the pilots follow "
                   "(default: the route the route finder finds)");
  PersonLimits& limits = options->settings.limits;
  rate->add_option("--delay", limits.delayMs, "ms by which the pilot sees the ship late")
      ->capture_default_str()
      ->check(CLI::Range(0, 10000));
  rate->add_option("--min-gap", limits.minGapMs, "least ms between two key changes")
      ->capture_default_str()
      ->check(CLI::Range(0, 10000));
  rate->add_option("--jitter", limits.jitterMs, "ms by which a key change may land late")
      ->capture_default_str()
      ->check(CLI::Range(0, 1000));
  rate->add_option("--step", limits.stepMs, "ms of one flight step")
      ->capture_default_str()
      ->check(CLI::Range(1, 100));
  rate->add_option("--trials", options->settings.trials, "trials per pilot")
      ->capture_default_str()
      ->check(CLI::Range(1, 100000));
  rate->add_option("--seed", options->settings.seed, "seed of the timing noise")
      ->capture_default_str();
  rate->add_flag("--perfect", options->perfect,
                 "fly once with no delay, 10 ms decisions and no noise: can the strategy itself "
                 "fly the level?");
  rate->callback([options, &run] { run = [options] { return runRate(*options); }; });
}
