#include "tools/rate/rate_report.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "tools/check/check_output.h"

namespace {

std::string printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A duration as people read it: seconds under two minutes, else minutes.
std::string duration(double ms) {
  if (!std::isfinite(ms)) return "never";
  if (ms < 120000) return printed("%.1f s", ms / 1000);
  return printed("%.1f min", ms / 60000);
}

std::string percent(double share) { return printed("%.0f%%", 100 * share); }

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// A table line without the padding after its last column.
std::string tableLine(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line + "\n";
}

std::string difficultyWords(int difficulty) {
  return std::to_string(difficulty) + " " + std::string(difficultyName(difficulty));
}

// JSON has no infinity: a figure that never comes is null.
std::string jsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  return printed("%.6g", value);
}

std::string jsonRung(const Rung& rung, const RungRating& r) {
  const RateInterval interval = wilsonInterval(r.successes, r.trials);
  std::string out =
      "{\"rung\": " + jsonString(rung.name) + ", \"number\": " + std::to_string(rung.number) +
      ", \"trials\": " + std::to_string(r.trials) +
      ", \"successes\": " + std::to_string(r.successes) + ", \"rate\": " + jsonNumber(r.rate()) +
      ", \"interval\": [" + jsonNumber(interval.low) + ", " + jsonNumber(interval.high) + "]" +
      ", \"median_ms\": " + (r.successes ? jsonNumber(r.medianMs) : "null") +
      ", \"expected_attempts\": " + jsonNumber(expectedAttempts(r)) +
      ", \"expected_ms\": " + jsonNumber(expectedClearMs(r)) +
      ", \"first_failure\": " + (r.firstFault.empty() ? "null" : jsonString(r.firstFault)) + "}";
  return out;
}

std::string jsonLevelFields(const RatedLevel& level) {
  const LevelRating& rating = level.rating;
  std::string out =
      "\"level\": " + jsonString(level.file) +
      ", \"route_points\": " + std::to_string(level.routePoints) +
      ", \"route_clearance\": " + jsonNumber(level.clearance) + ", \"route_ms\": " +
      (rating.perfect.trial.arrived ? std::to_string(rating.perfect.trial.ms) : "null") +
      ", \"time_limit_ms\": " + std::to_string(rating.perfect.timeLimitMs) +
      ", \"difficulty\": {\"number\": " + std::to_string(rating.difficulty) +
      ", \"rung\": " + jsonString(difficultyName(rating.difficulty)) + "}" + ", \"rungs\": [";
  // Strongest first, as the tables read.
  for (int i = kRungCount - 1; i >= 0; --i) {
    const auto k = static_cast<std::size_t>(i);
    out += jsonRung(ladder()[k], rating.rungs[k]) + (i > 0 ? ", " : "");
  }
  return out + "]";
}

// The frame steps the trials fly: each person's own unless held at one.
std::string stepWords(const RateSettings& settings) {
  if (settings.stepMs > 0) return std::to_string(settings.stepMs) + " ms steps";
  return "frame steps of " + std::to_string(kShortestFrameMs) + "-" +
         std::to_string(kLongestFrameMs) + " ms";
}

std::string jsonSettings(const RateSettings& settings) {
  return "\"trials\": " + std::to_string(settings.trials) +
         ", \"seed\": " + std::to_string(settings.seed) +
         ", \"step_ms\": " + (settings.stepMs > 0 ? std::to_string(settings.stepMs) : "null");
}

}  // namespace

std::string levelText(const RatedLevel& level, const RateSettings& settings) {
  const LevelRating& rating = level.rating;
  std::string out = level.file + ": route of " + std::to_string(level.routePoints) + " points";
  if (level.clearance > 0)
    out += ", clearance " + printed("%.2f", level.clearance) + " level units";
  out += "\n";
  out += std::to_string(settings.trials) + " trials per rung from seed " +
         std::to_string(settings.seed) + ", " + stepWords(settings) +
         "; a trial ends unfinished after " +
         duration(static_cast<double>(rating.perfect.timeLimitMs));
  if (rating.perfect.trial.arrived)
    out += " (" + std::to_string(kTimeLimitFactor) + " times the perfect flight's " +
           duration(static_cast<double>(rating.perfect.trial.ms)) + ")";
  out += "\n";
  out += "rung         cleared        95% interval  median    attempts  time to clear\n";
  for (int i = kRungCount - 1; i >= 0; --i) {
    const auto k = static_cast<std::size_t>(i);
    const RungRating& r = rating.rungs[k];
    const RateInterval interval = wilsonInterval(r.successes, r.trials);
    out += padded(std::string(ladder()[k].name), 13) +
           padded(std::to_string(r.successes) + "/" + std::to_string(r.trials) + " " +
                      percent(r.rate()),
                  15) +
           padded(percent(interval.low) + "-" + percent(interval.high), 14) +
           padded(r.successes ? duration(r.medianMs) : "-", 10) +
           padded(r.successes ? printed("%.1f", expectedAttempts(r)) : "never", 10) +
           duration(expectedClearMs(r)) + "\n";
  }
  for (int i = kRungCount - 1; i >= 0; --i) {
    const auto k = static_cast<std::size_t>(i);
    if (!rating.rungs[k].firstFault.empty())
      out +=
          std::string(ladder()[k].name) + ", first failure: " + rating.rungs[k].firstFault + "\n";
  }
  out += "difficulty: " + difficultyWords(rating.difficulty) + "\n";
  return out;
}

std::string levelJson(const RatedLevel& level, const RateSettings& settings) {
  // Appended piece by piece: g++ 12 warns falsely of "{" + a temporary.
  std::string out = "{";
  out += jsonLevelFields(level);
  out += ", " + jsonSettings(settings) + "}\n";
  return out;
}

std::vector<std::size_t> steepRises(const std::vector<RatedLevel>& levels) {
  std::vector<std::size_t> rises;
  for (std::size_t i = 1; i < levels.size(); ++i)
    if (levels[i].rating.difficulty > levels[i - 1].rating.difficulty + 1) rises.push_back(i);
  return rises;
}

namespace {

// Expected time from the start of the campaign to reach each level, and
// past the last one to finish it, for rung `k`.
std::vector<double> reachTimes(const std::vector<RatedLevel>& levels, std::size_t k) {
  std::vector<double> reach{0};
  for (const RatedLevel& level : levels)
    reach.push_back(reach.back() + expectedClearMs(level.rating.rungs[k]));
  return reach;
}

}  // namespace

std::string campaignText(const std::string& folder, const std::vector<RatedLevel>& levels,
                         const RateSettings& settings) {
  std::string out = "campaign " + folder + ": " + std::to_string(levels.size()) + " levels, " +
                    std::to_string(settings.trials) + " trials per rung from seed " +
                    std::to_string(settings.seed) + "\n\n";
  std::string header = "level  difficulty     route     ";
  for (int i = kRungCount - 1; i >= 0; --i)
    header += padded(std::string(ladder()[static_cast<std::size_t>(i)].name), 13);
  out += "success rates\n" + tableLine(header);
  for (std::size_t n = 0; n < levels.size(); ++n) {
    const LevelRating& rating = levels[n].rating;
    std::string line =
        padded(std::to_string(n + 1), 7) + padded(difficultyWords(rating.difficulty), 15) +
        padded(rating.perfect.trial.arrived ? duration(static_cast<double>(rating.perfect.trial.ms))
                                            : "-",
               10);
    for (int i = kRungCount - 1; i >= 0; --i)
      line += padded(percent(rating.rungs[static_cast<std::size_t>(i)].rate()), 13);
    out += tableLine(line);
  }
  out += "\nexpected time to reach each level from the start of the campaign\n";
  std::string reachHeader = "level  ";
  for (int i = kRungCount - 1; i >= 0; --i)
    reachHeader += padded(std::string(ladder()[static_cast<std::size_t>(i)].name), 13);
  out += tableLine(reachHeader);
  std::vector<std::vector<double>> reach;
  for (int i = kRungCount - 1; i >= 0; --i)
    reach.push_back(reachTimes(levels, static_cast<std::size_t>(i)));
  for (std::size_t n = 0; n <= levels.size(); ++n) {
    std::string line = padded(n < levels.size() ? std::to_string(n + 1) : "end", 7);
    for (const std::vector<double>& times : reach) line += padded(duration(times[n]), 13);
    out += tableLine(line);
  }
  const std::vector<std::size_t> rises = steepRises(levels);
  out += "\n";
  if (rises.empty()) out += "the difficulty never rises by more than one rung\n";
  for (std::size_t i : rises)
    out += "steep rise: level " + std::to_string(i) + " (" +
           difficultyWords(levels[i - 1].rating.difficulty) + ") to level " +
           std::to_string(i + 1) + " (" + difficultyWords(levels[i].rating.difficulty) + ")\n";
  return out;
}

std::string campaignJson(const std::string& folder, const std::vector<RatedLevel>& levels,
                         const RateSettings& settings) {
  std::vector<std::vector<double>> reach;
  for (std::size_t k = 0; k < kRungCount; ++k) reach.push_back(reachTimes(levels, k));
  auto reachObject = [&](std::size_t n) {
    std::string out = "{";
    for (int i = kRungCount - 1; i >= 0; --i) {
      const auto k = static_cast<std::size_t>(i);
      out += jsonString(ladder()[k].name) + ": " + jsonNumber(reach[k][n]) + (i > 0 ? ", " : "");
    }
    return out + "}";
  };
  std::string out =
      "{\"campaign\": " + jsonString(folder) + ", " + jsonSettings(settings) + ", \"levels\": [";
  for (std::size_t n = 0; n < levels.size(); ++n)
    out += std::string(n ? ", " : "") + "{\"number\": " + std::to_string(n + 1) + ", " +
           jsonLevelFields(levels[n]) + ", \"reach_ms\": " + reachObject(n) + "}";
  out += "], \"finish_ms\": " + reachObject(levels.size()) + ", \"steep_rises\": [";
  const std::vector<std::size_t> rises = steepRises(levels);
  for (std::size_t r = 0; r < rises.size(); ++r) {
    const std::size_t i = rises[r];
    out += std::string(r ? ", " : "") + "{\"from_level\": " + std::to_string(i) +
           ", \"to_level\": " + std::to_string(i + 1) +
           ", \"from\": " + std::to_string(levels[i - 1].rating.difficulty) +
           ", \"to\": " + std::to_string(levels[i].rating.difficulty) + "}";
  }
  return out + "]}\n";
}
