// glidrax-level rate LEVEL | --campaign DIR: how well can people fly a level,
// or a whole campaign? The ladder of person-like pilots flies each level
// along its widest route over seeded trials; the command prints each rung's
// success rate, times and the level's difficulty.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "content/level_files.h"
#include "content/quoted_word.h"
#include "content/route_text.h"
#include "pilot/level_rating.h"
#include "pilot/parallel_jobs.h"
#include "pilot/route_finder.h"
#include "sim/load_level.h"
#include "tools/command_messages.h"
#include "tools/commands.h"
#include "tools/level_input.h"
#include "tools/no_flight_reason.h"
#include "tools/pack_levels.h"
#include "tools/rate/rate_report.h"
#include "tools/rate/rate_route.h"
#include "tools/terminal_progress.h"
#include "tools/tool_exit.h"

namespace {

struct RateOptions {
  std::string level;      // the level file, or
  std::string campaign;   // the folder of a campaign's levelN.level files
  std::string ship;       // the ship model, when not the one beside the level
  std::string routeFrom;  // flight file holding the "# route:" line
  std::string format = "text";
  std::string seed = "1";
  RateSettings settings;
  bool perfect = false;
};

void complain(const std::string& message) { tellUser("rate", message); }

// The route the pilots follow, from `flightPath`'s "# route:" line; false
// with `error` naming the file and the line when it cannot be read.
bool readRoute(const std::string& flightPath, std::vector<RoutePoint>& route, std::string& error) {
  std::string text;
  return readTextFile(flightPath, text, error) && parseRoute(flightPath, text, route, error);
}

// A level loaded and its route chosen, or the message that says why there
// is none to rate.
struct LevelInput {
  std::string file;
  std::unique_ptr<GameSession> start = std::make_unique<GameSession>();
  std::vector<RoutePoint> route;
  double clearance = 0;  // level units
  std::string message;   // for the user, when there is nothing to rate
};

// Loads the level and its route; the exit code, with input.message set
// when it is not kExitYes. Campaign levels load in parallel: their messages
// are printed afterwards, in order.
int loadInput(const RateOptions& options, const std::string& levelPath, LevelInput& input) {
  input.file = inputName(levelPath);
  if (!startLevelFrom(levelPath, options.ship, *input.start, input.message)) return kExitBadInput;
  // The pilots fly no level the route finder would not search: their
  // trials grow with the walls as its search does.
  if (const FoundFlight refused = refusedFlight(*input.start); refused.why != NoFlight::None) {
    input.message = input.file + ": " + noFlightReason(refused, levelPath);
    return kExitNo;
  }
  if (!options.routeFrom.empty())
    return readRoute(options.routeFrom, input.route, input.message) ? kExitYes : kExitBadInput;
  return chooseRateRoute(*input.start, input.file, input.route, input.clearance, input.message);
}

int exitFor(const std::vector<RatedLevel>& rated) {
  for (const RatedLevel& level : rated)
    if (level.rating.difficulty > kRungCount) return kExitNo;
  return kExitYes;
}

std::vector<RatedLevel> rateInputs(const std::vector<LevelInput>& inputs,
                                   const RateSettings& settings) {
  std::vector<LevelToRate> levels;
  for (const LevelInput& input : inputs) levels.push_back({input.start.get(), input.route});
  TerminalProgress progress("glidrax-level rate");
  const std::vector<LevelRating> ratings = rateLevels(levels, settings, progress.progress());
  progress.clear();
  std::vector<RatedLevel> rated;
  for (std::size_t i = 0; i < inputs.size(); ++i)
    rated.push_back({inputs[i].file, inputs[i].route.size(), inputs[i].clearance, ratings[i]});
  return rated;
}

int runCampaign(const RateOptions& options) {
  // The game ends a campaign at the first level file that does not exist;
  // a file whose existence cannot be told stops it with an error instead.
  PackLevels pack;
  std::string error;
  if (!packLevels(options.campaign, pack, error)) {
    complain(error);
    return kExitBadInput;
  }
  const std::vector<std::string>& paths = pack.paths;
  CampaignGap gap;
  if (!pack.unplayed.empty()) gap = {pack.missing, pack.unplayed};
  if (paths.empty()) {
    complain(printableMessage(options.campaign) + ": no level1.level in this folder");
    return kExitBadInput;
  }
  std::vector<LevelInput> inputs(paths.size());
  std::vector<int> codes(paths.size());
  // The widest route of each level is a search of its own: one job each.
  runJobs(paths.size(), options.settings.threads,
          [&](std::size_t i) { codes[i] = loadInput(options, paths[i], inputs[i]); });
  for (const LevelInput& input : inputs)
    if (!input.message.empty()) complain(input.message);
  const int worst = *std::max_element(codes.begin(), codes.end());
  if (worst != kExitYes) return worst;
  const std::vector<RatedLevel> rated = rateInputs(inputs, options.settings);
  std::cout << (options.format == "json"
                    ? campaignJson(options.campaign, rated, options.settings, gap)
                    : campaignText(options.campaign, rated, options.settings, gap));
  return exitFor(rated);
}

int runRate(RateOptions options) {
  if (!readSeed(options.seed, options.settings.seed)) {
    complain("--seed: expected a whole number from 0 to 18446744073709551615, found " +
             quotedWord(options.seed));
    return kExitBadInput;
  }
  std::string error;
  if (!checkStandardInput({options.level, options.routeFrom}, options.ship, error)) {
    complain(error);
    return kExitBadInput;
  }
  if (options.level.empty() == options.campaign.empty()) {
    complain("give either a level file or --campaign DIR");
    return kExitBadInput;
  }
  if (!options.campaign.empty()) {
    if (!options.routeFrom.empty() || options.perfect) {
      complain("--route-from and --perfect rate one level, not a campaign");
      return kExitBadInput;
    }
    return runCampaign(options);
  }
  LevelInput input;
  if (const int code = loadInput(options, options.level, input)) {
    complain(input.message);
    return code;
  }
  if (options.perfect) {
    // No limits and no noise: can the strategy itself fly the level?
    const PerfectFlight perfect = flyPerfect(*input.start, input.route, kFlightStepMs);
    std::cout << printableMessage(inputName(options.level)) << ": route of "
              << counted(input.route.size(), "point") << "\n";
    std::cout << "perfect    "
              << (perfect.trial.arrived
                      ? "1/1 arrived (100%): reached the gate at " +
                            std::to_string(perfect.trial.ms) + " ms"
                      : "0/1 arrived (0%): " + printableMessage(perfect.trial.fault))
              << "\n";
    return perfect.trial.arrived ? kExitYes : kExitNo;
  }
  std::vector<LevelInput> inputs;
  inputs.push_back(std::move(input));
  const std::vector<RatedLevel> rated = rateInputs(inputs, options.settings);
  std::cout << (options.format == "json" ? levelJson(rated.front(), options.settings)
                                         : levelText(rated.front(), options.settings));
  return exitFor(rated);
}

}  // namespace

CommandDeclaration rateCommand(CommandRun& run) {
  auto options = std::make_shared<RateOptions>();
  CommandDeclaration rate{
      "rate",
      "How well can people fly a level? A ladder of five person-like pilots, from the "
      "first-timer to the expert, flies it over seeded trials along its widest route; the "
      "difficulty is the weakest rung that clears it in at least half its trials"};
  rate.option("level", options->level, "the level file");
  rate.option("--ship", options->ship, "the ship model (default: ship.model beside the level)");
  rate.option("--campaign", options->campaign,
              "rate every levelN.level of this folder, from level1, in one table");
  rate.option("--route-from", options->routeFrom,
              "flight file whose \"# route:\" line the pilots follow "
              "(default: the widest route the route finder finds)");
  rate.option("--format", options->format, "text or json")
      .check(OneOf{{"text", "json"}})
      .showDefault();
  rate.option("--trials", options->settings.trials, "trials per rung")
      .showDefault()
      .check(NumberRange{1, 10000});
  rate.option("--seed", options->seed,
              "seed of the pilots' noise, 0 to 18446744073709551615; the same seed gives "
              "the same rating")
      .showDefault();
  rate.option("--step", options->settings.stepMs,
              "ms of every flight step (default 0: each trial flies its person's own frame "
              "step, 10 to 17 ms)")
      .showDefault()
      .check(NumberRange{0, 100});
  rate.option("--threads", options->settings.threads,
              "threads to fly the trials on (default 0: every processor); the rating is "
              "the same for any")
      .showDefault()
      .check(NumberRange{0, 1024});
  rate.option("--perfect", options->perfect,
              "fly once with no delay, 10 ms decisions and no noise: can the strategy itself "
              "fly the level?");
  rate.footer = exitCodeFooter("rated, and some rung clears every level in half its trials",
                               "no rung clears a level in half its trials, or no route reaches "
                               "the gate");
  rate.chosen = [options, &run] { run = [options] { return runRate(*options); }; };
  return rate;
}
