/*
 * Turns rated levels into aligned text for people and JSON for scripts. Small helpers word single
 * figures, a table builder pads the columns, and the four report functions string the pieces
 * together. Rungs are stored weakest first but printed strongest first, so the loops that print
 * them count down. The campaign reports also take the jumps between neighbouring levels from
 * steepRises() and successWalls(), so text and JSON agree on them.
 */
#include "tools/rate/rate_report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "content/level_files.h"
#include "tools/check/check_output.h"
#include "tools/message_text.h"

namespace {

// `format` must consume exactly one double. snprintf cuts anything past 63 characters rather than
// overrun the buffer.
std::string printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A duration as people read it: seconds under two minutes, else minutes.
std::string duration(double ms) {
  // Catches infinity and NaN before they reach a format; a time that adds up to infinity therefore
  // reads as a word.
  if (!std::isfinite(ms)) return "never";
  // The limit is tested before rounding: 119999 ms prints as "120.0 s" and 120000 ms as "2.0 min".
  if (ms < 120000) return printed("%.1f s", ms / 1000);
  return printed("%.1f min", ms / 60000);
}

// Takes a share of one, not of a hundred: 0.333 gives "33%".
std::string percent(double share) { return printed("%.0f%%", 100 * share); }

using Row = std::vector<std::string>;

// Rows laid out in columns, each as wide as its widest cell and two spaces
// apart, so that no figure runs into the next however many digits it has.
std::string tableText(const std::vector<Row>& rows) {
  // Widths count bytes, so a cell with multi-byte characters would be padded short.
  std::vector<std::size_t> widths;
  for (const Row& row : rows)
    for (std::size_t c = 0; c < row.size(); ++c) {
      // Rows may differ in length. Since c climbs by one, a single push is enough to make
      // widths[c] exist.
      if (widths.size() <= c) widths.push_back(0);
      widths[c] = std::max(widths[c], row[c].size());
    }
  std::string out;
  for (const Row& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      // The subtraction cannot wrap below zero, as widths[c] is at least this cell's size. In a
      // column 5 wide, "ab" gets 5 spaces: 3 to fill it and 2 between columns. The row's last cell
      // gets none.
      if (c + 1 < row.size()) line.append(widths[c] + 2 - row[c].size(), ' ');
    }
    // Drops the blanks an empty last cell leaves behind. For a line of blanks the search returns
    // npos, and npos + 1 wraps to 0, so the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  return out;
}

// The rungs' names, strongest first, as the tables read.
Row rungNames(Row row) {
  // Appends to the headings passed in. The counter is signed so that it can drop below zero and
  // end the loop; an unsigned one would wrap.
  for (int i = kRungCount - 1; i >= 0; --i)
    row.emplace_back(ladder()[static_cast<std::size_t>(i)].name);
  return row;
}

std::string difficultyWords(int difficulty) {
  return std::to_string(difficulty) + " " + std::string(difficultyName(difficulty));
}

// The bounds are rounded to whole percents, so a low bound of 0.497 reads "50%" although it lies
// under one half.
std::string intervalWords(const RungRating& r) {
  const RateInterval interval = wilsonInterval(r.successes, r.trials);
  return percent(interval.low) + "-" + percent(interval.high);
}

// Whether the difficulty is firm, and if not, the first deciding rung whose
// interval reaches across one half.
std::string firmWords(const LevelRating& rating) {
  if (rating.firm) return "firm: the deciding rungs' 95% intervals lie clear of one half";
  // Only the rungs below the difficulty number are looked at, weakest first: difficulty 3 checks
  // indices 0, 1 and 2.
  for (int k = 0; k < kRungCount && k < rating.difficulty; ++k) {
    const RungRating& r = rating.rungs[static_cast<std::size_t>(k)];
    const RateInterval interval = wilsonInterval(r.successes, r.trials);
    // An upper bound exactly at kClearsRate counts as reaching across, a lower bound exactly there
    // does not. The sentence says "one half" in fixed words, so it has to change along with the
    // constant.
    if (interval.low < kClearsRate && interval.high >= kClearsRate)
      return "not firm: the " + std::string(ladder()[static_cast<std::size_t>(k)].name) +
             " rung's 95% interval, " + intervalWords(r) + ", reaches across one half";
  }
  // Reached when no rung checked above straddles the rate, for instance at difficulty 0, where the
  // loop does not run.
  return "not firm";
}

// JSON has no infinity: a figure that never comes is null.
std::string jsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  // Six significant digits are kept, so 1234567 becomes 1.23457e+06, which is still a valid JSON
  // number.
  return printed("%.6g", value);
}

// Figures without a value become null rather than being left out, so each rung object has the same
// keys. The median is tested by the success count, because with no successes there is no time to
// take it from.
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

// Returns members without the enclosing braces, so that levelJson() can add the settings and
// campaignJson() the level's number and reach times to the same object.
std::string jsonLevelFields(const RatedLevel& level) {
  const LevelRating& rating = level.rating;
  std::string out =
      "\"level\": " + jsonString(level.file) +
      ", \"route_points\": " + std::to_string(level.routePoints) +
      ", \"route_clearance\": " + jsonNumber(level.clearance) + ", \"route_ms\": " +
      (rating.perfect.trial.arrived ? std::to_string(rating.perfect.trial.ms) : "null") +
      ", \"time_limit_ms\": " + std::to_string(rating.perfect.timeLimitMs) +
      ", \"difficulty\": {\"number\": " + std::to_string(rating.difficulty) +
      ", \"rung\": " + jsonString(difficultyName(rating.difficulty)) +
      ", \"firm\": " + (rating.firm ? "true" : "false") + "}" + ", \"rungs\": [";
  // Strongest first, as the tables read.
  for (int i = kRungCount - 1; i >= 0; --i) {
    const auto k = static_cast<std::size_t>(i);
    // The countdown ends at 0, so the comma follows each rung but the one at index 0.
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

// Like jsonLevelFields(), gives bare members for the caller to wrap. A step of 0 or less means no
// fixed step and is written as null.
std::string jsonSettings(const RateSettings& settings) {
  return "\"trials\": " + std::to_string(settings.trials) +
         ", \"seed\": " + std::to_string(settings.seed) +
         // A 64-bit seed does not survive JavaScript's numbers: its text does.
         ", \"seed_text\": \"" + std::to_string(settings.seed) + "\"" +
         ", \"step_ms\": " + (settings.stepMs > 0 ? std::to_string(settings.stepMs) : "null");
}

}  // namespace

std::string levelText(const RatedLevel& level, const RateSettings& settings) {
  const LevelRating& rating = level.rating;
  std::string out =
      printableMessage(level.file) + ": route of " + counted(level.routePoints, "point");
  if (level.clearance > 0)
    out += ", clearance " + printed("%.2f", level.clearance) + " level units";
  out += "\n";
  out += counted(static_cast<std::size_t>(settings.trials), "trial") + " per rung from seed " +
         std::to_string(settings.seed) + ", " + stepWords(settings) +
         "; a trial ends unfinished after " +
         duration(static_cast<double>(rating.perfect.timeLimitMs));
  // The factor is explained only when the perfect flight arrived; otherwise there is no flight
  // time to show as its base.
  if (rating.perfect.trial.arrived)
    out += " (" + std::to_string(kTimeLimitFactor) + " times the perfect flight's " +
           duration(static_cast<double>(rating.perfect.trial.ms)) + ")";
  out += "\n";
  // The headings must keep the order of the cells pushed below, since tableText() matches them by
  // position alone.
  std::vector<Row> rows{{"rung", "cleared", "95% interval", "median", "attempts", "time to clear"}};
  for (int i = kRungCount - 1; i >= 0; --i) {
    const auto k = static_cast<std::size_t>(i);
    const RungRating& r = rating.rungs[k];
    // With no success there is no median, and the attempts need their own "never" because
    // printed() has no word for infinity. The last column needs no test: duration() handles it.
    rows.push_back(
        {std::string(ladder()[k].name),
         std::to_string(r.successes) + "/" + std::to_string(r.trials) + " " + percent(r.rate()),
         intervalWords(r), r.successes ? duration(r.medianMs) : "-",
         r.successes ? printed("%.1f", expectedAttempts(r)) : "never",
         duration(expectedClearMs(r))});
  }
  out += tableText(rows);
  for (int i = kRungCount - 1; i >= 0; --i) {
    const auto k = static_cast<std::size_t>(i);
    if (!rating.rungs[k].firstFault.empty())
      out += std::string(ladder()[k].name) +
             ", first failure: " + printableMessage(rating.rungs[k].firstFault) + "\n";
  }
  out += "difficulty: " + difficultyWords(rating.difficulty) + ", " + firmWords(rating) + "\n";
  return out;
}

std::string levelJson(const RatedLevel& level, const RateSettings& settings) {
  // Appended piece by piece: g++ 12 warns falsely of "{" + a temporary.
  std::string out = "{";
  out += jsonLevelFields(level);
  out += ", " + jsonSettings(settings) + "}\n";
  return out;
}

// Falls and single steps are passed over: from 1 to 3 is listed, from 1 to 2 is not. Starting at 1
// gives every level an earlier neighbour and leaves an empty or one-level campaign without rises.
std::vector<std::size_t> steepRises(const std::vector<RatedLevel>& levels) {
  std::vector<std::size_t> rises;
  for (std::size_t i = 1; i < levels.size(); ++i)
    if (levels[i].rating.difficulty > levels[i - 1].rating.difficulty + 1) rises.push_back(i);
  return rises;
}

std::vector<SuccessWall> successWalls(const std::vector<RatedLevel>& levels) {
  std::vector<SuccessWall> walls;
  for (std::size_t i = 1; i < levels.size(); ++i)
    for (std::size_t k = 0; k < kRungCount; ++k)
      if (levels[i - 1].rating.rungs[k].rate() - levels[i].rating.rungs[k].rate() > kWallPoints)
        walls.push_back({k, i});
  return walls;
}

namespace {

// Expected time from the start of the campaign to reach each level, and
// past the last one to finish it, for rung `k`.
std::vector<double> reachTimes(const std::vector<RatedLevel>& levels, std::size_t k) {
  // A running sum with one entry more than there are levels: clear times of 10 s and 20 s give 0,
  // 10 and 30 s. Once a level's time is infinite, all later entries are too.
  std::vector<double> reach{0};
  for (const RatedLevel& level : levels)
    reach.push_back(reach.back() + expectedClearMs(level.rating.rungs[k]));
  return reach;
}

// wall.level is the later level's 0-based index, which is also the earlier level's number as
// printed: 4 reads as a fall from level 4 to level 5. It must be at least 1.
std::string wallWords(const std::vector<RatedLevel>& levels, const SuccessWall& wall) {
  return "the " + std::string(ladder()[wall.rung].name) + " rung falls from " +
         percent(levels[wall.level - 1].rating.rungs[wall.rung].rate()) + " on level " +
         std::to_string(wall.level) + " to " +
         percent(levels[wall.level].rating.rungs[wall.rung].rate()) + " on level " +
         std::to_string(wall.level + 1);
}

std::string gapWords(const CampaignGap& gap) {
  std::string files;
  // The first-file test comes before the last-file test, so a single name gets no "and". Three
  // names read "a, b and c".
  for (std::size_t i = 0; i < gap.unratedFiles.size(); ++i)
    files += (i == 0                             ? ""
              : i + 1 == gap.unratedFiles.size() ? " and "
                                                 : ", ") +
             printableMessage(gap.unratedFiles[i]);
  return "gap: there is no " + levelFileName(gap.missing) + ", where the game ends the campaign; " +
         files + (gap.unratedFiles.size() == 1 ? " after it is" : " after it are") + " not rated";
}

}  // namespace

std::string campaignText(const std::string& folder, const std::vector<RatedLevel>& levels,
                         const RateSettings& settings, const CampaignGap& gap) {
  std::string out =
      "campaign " + printableMessage(folder) + ": " + counted(levels.size(), "level") + ", " +
      counted(static_cast<std::size_t>(settings.trials), "trial") + " per rung from seed " +
      std::to_string(settings.seed) + ", " + stepWords(settings) + "\n\n";
  // The four headings stand for the four cells that start each row below; the rung columns follow
  // in the same order in both.
  std::vector<Row> rates{rungNames({"level", "difficulty", "firm", "route"})};
  for (std::size_t n = 0; n < levels.size(); ++n) {
    const LevelRating& rating = levels[n].rating;
    Row row{std::to_string(n + 1), difficultyWords(rating.difficulty), rating.firm ? "yes" : "no",
            rating.perfect.trial.arrived ? duration(static_cast<double>(rating.perfect.trial.ms))
                                         : "-"};
    for (int i = kRungCount - 1; i >= 0; --i)
      row.push_back(percent(rating.rungs[static_cast<std::size_t>(i)].rate()));
    rates.push_back(std::move(row));
  }
  out += "success rates\n" + tableText(rates);
  out += "\nexpected time to reach each level from the start of the campaign\n";
  // Filled strongest first, so the position here is the table column and not the rung index.
  std::vector<std::vector<double>> reach;
  for (int i = kRungCount - 1; i >= 0; --i)
    reach.push_back(reachTimes(levels, static_cast<std::size_t>(i)));
  std::vector<Row> reachRows{rungNames({"level"})};
  // Runs one past the last level on purpose: that row, "end", shows the time to finish the
  // campaign.
  for (std::size_t n = 0; n <= levels.size(); ++n) {
    Row row{n < levels.size() ? std::to_string(n + 1) : "end"};
    for (const std::vector<double>& times : reach) row.push_back(duration(times[n]));
    reachRows.push_back(std::move(row));
  }
  out += tableText(reachRows);
  const std::vector<std::size_t> rises = steepRises(levels);
  out += "\n";
  if (rises.empty()) out += "the difficulty never rises by more than one rung\n";
  // As in wallWords(), the index i serves as the earlier level's number, while levels[i] is the
  // later level.
  for (std::size_t i : rises)
    out += "steep rise: level " + std::to_string(i) + " (" +
           difficultyWords(levels[i - 1].rating.difficulty) + ") to level " +
           std::to_string(i + 1) + " (" + difficultyWords(levels[i].rating.difficulty) + ")\n";
  const std::vector<SuccessWall> walls = successWalls(levels);
  if (walls.empty())
    out += "no rung's success falls by more than " + printed("%.0f", 100 * kWallPoints) +
           " points from a level to the next\n";
  for (const SuccessWall& wall : walls) out += "wall: " + wallWords(levels, wall) + "\n";
  if (gap.missing > 0) out += gapWords(gap) + "\n";
  return out;
}

std::string campaignJson(const std::string& folder, const std::vector<RatedLevel>& levels,
                         const RateSettings& settings, const CampaignGap& gap) {
  // Filled weakest first, unlike in campaignText(), so that reach[k] belongs to ladder()[k] when
  // reachObject() looks it up.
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
  // reachObject(n) is the time before level n is cleared; the entry past the last level goes to
  // "finish_ms". The std::string around the separator is needed, as two character pointers cannot
  // be added.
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
  out += "], \"walls\": [";
  const std::vector<SuccessWall> walls = successWalls(levels);
  for (std::size_t w = 0; w < walls.size(); ++w) {
    const SuccessWall& wall = walls[w];
    out += std::string(w ? ", " : "") + "{\"rung\": " + jsonString(ladder()[wall.rung].name) +
           ", \"from_level\": " + std::to_string(wall.level) +
           ", \"to_level\": " + std::to_string(wall.level + 1) +
           ", \"from_rate\": " + jsonNumber(levels[wall.level - 1].rating.rungs[wall.rung].rate()) +
           ", \"to_rate\": " + jsonNumber(levels[wall.level].rating.rungs[wall.rung].rate()) + "}";
  }
  out += "], \"gap\": ";
  // The gap is the last member, so each return closes the campaign object itself: here after null,
  // below after the unrated list and the gap object.
  if (gap.missing == 0) return out + "null}\n";
  out += "{\"missing\": " + jsonString(levelFileName(gap.missing)) + ", \"unrated\": [";
  for (std::size_t i = 0; i < gap.unratedFiles.size(); ++i)
    out += std::string(i ? ", " : "") + jsonString(gap.unratedFiles[i]);
  return out + "]}}\n";
}

// The whole text must be digits: from_chars skips no blanks, takes no plus sign and reports a
// number over 64 bits as an error. For "12x" it stops at the x, so ptr differs from end and the
// result is false, though `seed` already holds 12. Callers should use `seed` only on true.
bool readSeed(std::string_view text, std::uint64_t& seed) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, seed);
  return !text.empty() && text.front() != '-' && ec == std::errc() && ptr == end;
}
