/*
 * Answers what a page asks about a level and its ship, mostly as JSON put together by hand from
 * number, point and jsonString. Calls that check or fly a level first write both texts to files,
 * under keptName's name and ship.model, because the code they hand over to reads files. The rating
 * is in pieces that share one variable: ratePrepare fills prepared, and rateTrials and rateReport
 * answer an empty text until a prepare has succeeded. ghost does not touch prepared; it loads the
 * level and finds the route afresh at each call.
 */
#include "tools/studio/studio_calls.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <memory>
#include <vector>

#include "content/level_files.h"
#include "content/level_writer.h"
#include "pilot/flight_timeline.h"
#include "pilot/level_rating.h"
#include "pilot/route_finder.h"
#include "pilot/rung_flight.h"
#include "sim/game_session.h"
#include "tools/check/check_output.h"
#include "tools/check/check_run.h"
#include "tools/level_input.h"
#include "tools/no_flight_reason.h"
#include "tools/rate/rate_report.h"
#include "tools/rate/rate_route.h"
#include "tools/view_limits.h"

namespace studio {
namespace {

// JSON has no NaN or infinity, so such a value is written as null to keep the whole answer
// parseable.
std::string number(double value) { return std::isfinite(value) ? numberText(value) : "null"; }

std::string point(double x, double y) {
  return "{\"x\": " + number(x) + ", \"y\": " + number(y) + "}";
}

std::string failure(const std::string& message) {
  return "{\"ok\": false, \"message\": " + jsonString(message) + "}";
}

// The name the level is kept under in the working folder, beside the ship:
// a bare file name, never a path, and never the ship's own.
std::string keptName(const std::string& name) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name stays.
  // "maps/a.level" becomes "a.level", and "maps/" becomes empty and takes the default below.
  std::string base = name.substr(name.find_last_of("/\\") + 1);
  // The ship is written after the level, so a level kept as ship.model would be overwritten by it.
  if (base.empty() || base == "." || base == ".." || base == "ship.model") base = "level.level";
  return base;
}

bool keep(const std::string& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // The flush comes before the test so that a write that fails late is reported here, not lost
  // when the stream closes.
  return static_cast<bool>(out.flush());
}

// The level and the ship written where the level tool's code reads them,
// and loaded with the ship at its start, as the tool loads them.
bool startLevel(std::string_view text, const std::string& name, std::string_view shipText,
                GameSession& session, std::string& error) {
  // `name` is used as a file name as it stands, so callers pass it through keptName first.
  if (!keep(name, text) || !keep("ship.model", shipText)) {
    error = name + ": cannot be kept in the page's memory";
    return false;
  }
  return startLevelFrom(name, "ship.model", session, error);
}

// Where check's finding lies among the level's items, by its place.
struct ItemPlaces {
  std::vector<TextPlace> walls;  // of each wall's first number
  TextPlace start, wallCount, label, gate2;
};

bool before(const TextPlace& a, const TextPlace& b) {
  return a.line < b.line || (a.line == b.line && a.column < b.column);
}

// The offset of the item `skip` items after the one at `at`.
std::size_t itemAfter(std::string_view text, std::size_t at, int skip) {
  auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  };
  // Each round passes the rest of one item and the blanks behind it: in "10 20 30 40", two rounds
  // from 10 end at 30. A text that ends early gives its size.
  for (int i = 0; i < skip && at < text.size(); ++i) {
    while (at < text.size() && !blank(text[at])) ++at;
    while (at < text.size() && blank(text[at])) ++at;
  }
  return at;
}

// The items come in the text's order: one walk over it places them all.
ItemPlaces placesOf(std::string_view text, const LevelPlaces& places) {
  ItemPlaces items;
  const char* walked = text.data();
  TextPlace place{1, 1};
  auto placeOf = [&](std::size_t at) {
    // The walk only goes forward. An offset that is missing, past the end or behind the walk gets
    // an empty place and leaves the walk where it was, so the calls below must keep the text's
    // order.
    if (at == kNoPlace || at > text.size() || text.data() + at < walked) return TextPlace{};
    place = placeAfter(walked, place, text.data() + at);
    walked = text.data() + at;
    return place;
  };
  items.start = placeOf(places.start);
  items.wallCount = placeOf(places.wallCount);
  items.walls.reserve(places.walls.size());
  for (std::size_t at : places.walls) items.walls.push_back(placeOf(at));
  items.label = placeOf(places.label);
  // The gate is written x1 y1 x2 y2, so its second end begins two items after its first number.
  if (places.finish != kNoPlace) items.gate2 = placeOf(itemAfter(text, places.finish, 2));
  return items;
}

std::string findingJson(const FileReport& report, const Finding& finding, const Level& level,
                        const ItemPlaces& items) {
  // A report holding just this finding makes findingsText print it alone, so the message reads as
  // check words it.
  FileReport one{report.name, {}, {finding}, {}};
  std::string line = findingsText({one});
  while (!line.empty() && line.back() == '\n') line.pop_back();
  std::string wall = "null", where = "null", at = "null";
  const TextPlace& p = finding.place;
  if (p.line != 0) {
    // The gate is asked about first: its items follow the walls, and the search below would
    // otherwise give them to the last wall.
    if (items.label.line != 0 && !before(p, items.label)) {
      // A finding on the whole gate is placed at its first number: it
      // belongs to the second end when only that end lies out of view.
      const Wall& g = level.finish;
      // The gate is in level units and inView takes view units, hence the division by the scale. A
      // place at or past x2 is the second end's in any case.
      const bool second = (items.gate2.line != 0 && !before(p, items.gate2)) ||
                          (inView(g.x1 / level.scale, g.y1 / level.scale) &&
                           !inView(g.x2 / level.scale, g.y2 / level.scale));
      where = second ? "\"gate2\"" : "\"gate1\"";
      at = second ? point(g.x2, g.y2) : point(g.x1, g.y1);
    } else {
      std::size_t n = items.walls.size();
      while (n > 0 && before(p, items.walls[n - 1])) --n;
      // There can be a place without a wall read for it, so n is held against level.walls before
      // it is used as an index.
      if (n > 0 && n <= level.walls.size()) {
        const Wall& w = level.walls[n - 1];
        wall = std::to_string(n);
        at = point((w.x1 + w.x2) / 2, (w.y1 + w.y2) / 2);
      } else if (items.start.line != 0 && !before(p, items.start) &&
                 (items.wallCount.line == 0 || before(p, items.wallCount))) {
        where = "\"start\"";
        at = point(level.startX, level.startY);
      }
    }
  }
  // A finding at the start may name the wall it touches ("wall 3 (line 6)").
  if (wall == "null") {
    // The search begins behind the file's name, since a level may itself be called "wall 3.level".
    const std::size_t words = line.find(": ");  // past the file's name
    const std::size_t named = line.find("wall ", words == std::string::npos ? 0 : words);
    if (named != std::string::npos) {
      std::size_t n = 0;
      const char* digits = line.data() + named + 5;
      const auto [end, fault] = std::from_chars(digits, line.data() + line.size(), n);
      if (fault == std::errc() && end != digits && n >= 1 && n <= level.walls.size())
        wall = std::to_string(n);
    }
  }
  const char* severity = finding.severity == Severity::Error     ? "error"
                         : finding.severity == Severity::Warning ? "warning"
                                                                 : "note";
  return "{\"message\": " + jsonString(line) + ", \"file\": " + jsonString(report.name) +
         ", \"severity\": \"" + severity + "\", \"wall\": " + wall + ", \"point\": " + where +
         ", \"at\": " + at + "}";
}

// What the rating's pieces share in one worker: the level prepared last.
struct Prepared {
  // The name as the caller gave it, for the report, not the one the level is kept under.
  std::string file;
  // Null until a prepare has gone through; rateTrials and rateReport test it.
  std::unique_ptr<GameSession> start;
  std::vector<RoutePoint> route;
  double clearance = 0;
  PerfectFlight perfect;
};
Prepared prepared;

// The bits add up: up and right together give 5.
int keyBits(const FlightKeys& keys) {
  return (keys.up ? 1 : 0) | (keys.left ? 2 : 0) | (keys.right ? 4 : 0);
}

}  // namespace

bool readLevel(std::string_view text, const std::string& name, std::vector<double>& numbers,
               std::string& message) {
  Level level;
  const LoadResult read = readLevelAsWritten(name, text, level);
  // Cleared before the result is tested, so a failed read leaves no numbers of an earlier level
  // behind.
  numbers.clear();
  if (!read.ok()) {
    message = read.message;
    return false;
  }
  const Wall& g = level.finish;
  // Seven fixed numbers, then four a wall, so two walls make 15. writeLevel takes the same order,
  // and the two must change together.
  numbers = {level.scale, level.startX, level.startY, g.x1, g.y1, g.x2, g.y2};
  numbers.reserve(numbers.size() + 4 * level.walls.size());
  for (const Wall& w : level.walls) numbers.insert(numbers.end(), {w.x1, w.y1, w.x2, w.y2});
  return true;
}

std::string writeLevel(const double* numbers, std::size_t count) {
  // 7 numbers are a level without walls and 11 one with a single wall; 9 would cut a wall short
  // and are refused with an empty text.
  if (count < 7 || (count - 7) % 4 != 0) return {};
  Level level;
  level.scale = numbers[0];
  level.startX = numbers[1];
  level.startY = numbers[2];
  level.finish = {numbers[3], numbers[4], numbers[5], numbers[6]};
  for (std::size_t i = 7; i < count; i += 4)
    level.walls.push_back({numbers[i], numbers[i + 1], numbers[i + 2], numbers[i + 3]});
  return levelFileText(level);
}

std::string findings(std::string_view text, const std::string& name, std::string_view shipText) {
  const std::string file = keptName(name);
  if (!keep(file, text) || !keep("ship.model", shipText))
    return "[" + std::string("{\"message\": ") +
           jsonString(name + ": cannot be kept in the page's memory") +
           ", \"severity\": \"error\", \"wall\": null, \"point\": null, \"at\": null}]";
  // The level's report, then the ship's, as check prints them for a level alone.
  std::vector<FileReport> reports = checkFiles({file});
  // check saw the kept file name; the findings are to carry the caller's.
  reports.front().name = name;
  std::string out = "[";
  for (std::size_t r = 0; r < reports.size(); ++r) {
    const FileReport& report = reports[r];
    if (report.findings.empty()) continue;
    Level level;
    ItemPlaces items;
    // Only the first report is the level's. Later ones go on with an empty level and no places, so
    // their findings name no wall.
    if (r == 0) {
      LevelPlaces places;
      // The result is not tested: a level that does not read still has findings to list, and
      // findingJson checks which places and walls it has.
      readLevelAsWritten(name, text, level, &places);
      items = placesOf(text, places);
    }
    for (const Finding& finding : report.findings)
      out += (out.size() > 1 ? ", " : "") + findingJson(report, finding, level, items);
  }
  return out + "]";
}

std::string shipOutline(std::string_view shipText, double levelScale) {
  ShipModel ship;
  if (levelScale == 0 || !std::isfinite(levelScale)) return "{\"faces\": []}";
  // The reader is given the scale, and the corners are multiplied by it below to come out in level
  // units.
  const LoadResult read = readShipModel("ship.model", shipText, levelScale, ship);
  if (!read.ok()) return "{\"faces\": [], \"message\": " + jsonString(read.message) + "}";
  std::string out = "{\"faces\": [";
  for (std::size_t f = 0; f < ship.faces.size(); ++f) {
    const ShipFace& face = ship.faces[f];
    // One side must be a std::string, since two character pointers cannot be joined with +.
    out += std::string(f ? ", " : "") + "{\"points\": [";
    const int corners = face.vertexCount == 3 ? 3 : 4;
    for (int i = 0; i < corners; ++i)
      out += std::string(i ? ", " : "") + "[" + number(face.xs[i] * levelScale) + ", " +
             number(face.ys[i] * levelScale) + "]";
    out += "], \"colour\": [" + std::to_string(face.red) + ", " + std::to_string(face.green) +
           ", " + std::to_string(face.blue) + "]}";
  }
  return out + "]}";
}

std::string ratePrepare(std::string_view text, const std::string& name, std::string_view shipText,
                        std::int32_t stepMs) {
  // Emptied first, so that after a failed prepare no trial is flown on the level before.
  prepared = {};
  const std::string file = keptName(name);
  auto start = std::make_unique<GameSession>();
  std::string error;
  if (!startLevel(text, file, shipText, *start, error)) return failure(error);
  if (const FoundFlight refused = refusedFlight(*start); refused.why != NoFlight::None)
    return failure(name + ": " + noFlightReason(refused, file));
  std::vector<RoutePoint> route;
  double clearance = 0;
  if (chooseRateRoute(*start, name, route, clearance, error) != 0) return failure(error);
  prepared.file = name;
  // Flown before start and route are moved away below, as both are empty afterwards.
  prepared.perfect = flyPerfect(*start, route, stepMs);
  prepared.start = std::move(start);
  prepared.route = std::move(route);
  prepared.clearance = clearance;
  std::string out = "{\"ok\": true, \"route\": [";
  for (std::size_t i = 0; i < prepared.route.size(); ++i)
    out += (i ? ", " : "") + point(prepared.route[i].x, prepared.route[i].y);
  return out + "], \"clearance\": " + number(clearance) + "}";
}

std::string rateTrials(std::uint64_t seed, int trials, std::int32_t stepMs, int first, int last) {
  if (!prepared.start || trials <= 0) return {};
  std::string out;
  // With 20 trials a rung, job 47 is rung 2, trial 7, both counted from 0. Jobs past the last rung
  // are left out, so `last` may be too large.
  for (int job = first; job < last && job < kRungCount * trials; ++job) {
    const Rung& rung = ladder()[static_cast<std::size_t>(job / trials)];
    // The trial goes in by its number within the rung, not by its place in this range, so the
    // split among workers does not enter into it.
    const PersonTrial flown = flyTrial(*prepared.start, prepared.route, rung, seed, job % trials,
                                       stepMs, prepared.perfect.timeLimitMs);
    out += (flown.arrived ? "1 " : "0 ") + std::to_string(flown.ms) + " " + flown.fault + "\n";
  }
  return out;
}

std::string rateReport(std::string_view trialLines, std::uint64_t seed, int trials,
                       std::int32_t stepMs) {
  if (!prepared.start || trials <= 0) return {};
  std::vector<TrialOutcome> outcomes;
  while (!trialLines.empty()) {
    // A last line without a newline is read too: the end is then the text's size, and the prefix
    // removed is held to what is left.
    const std::size_t end = std::min(trialLines.find('\n'), trialLines.size());
    const std::string_view line = trialLines.substr(0, end);
    trialLines.remove_prefix(std::min(end + 1, trialLines.size()));
    TrialOutcome outcome;
    outcome.arrived = line.substr(0, 1) == "1";
    // In "0 5230 wall 3" the time begins at 2 and the fault after the blank at 6, so the fault may
    // hold blanks itself. Both offsets are held to the line's length, so a short line leaves the
    // time as it was and no fault.
    const std::size_t msAt = std::min<std::size_t>(2, line.size());
    const std::size_t faultAt = std::min(line.find(' ', msAt), line.size());
    std::from_chars(line.data() + msAt, line.data() + faultAt, outcome.ms);
    if (faultAt < line.size()) outcome.fault = std::string(line.substr(faultAt + 1));
    outcomes.push_back(std::move(outcome));
  }
  // judgeTrials gets a bare pointer and no count of outcomes, so a missing or extra line has to be
  // caught here.
  if (outcomes.size() != static_cast<std::size_t>(kRungCount * trials)) return {};
  RateSettings settings;
  settings.trials = trials;
  settings.seed = seed;
  settings.stepMs = stepMs;
  RatedLevel level{prepared.file, prepared.route.size(), prepared.clearance, {}};
  level.rating.perfect = prepared.perfect;
  judgeTrials(level.rating, outcomes.data(), trials);
  return levelJson(level, settings);
}

std::string ghost(std::string_view text, const std::string& name, std::string_view shipText,
                  const std::string& rungName, std::uint64_t seed, int trials) {
  const std::string file = keptName(name);
  GameSession start;
  std::string error;
  if (!startLevel(text, file, shipText, start, error)) return failure(error);
  if (const FoundFlight refused = refusedFlight(start); refused.why != NoFlight::None)
    return failure(name + ": " + noFlightReason(refused, file));
  std::vector<RoutePoint> route;
  double clearance = 0;
  if (chooseRateRoute(start, name, route, clearance, error) != 0) return failure(error);
  Flight flight;
  // -1 stands for the route's own flight and is written as null; a rung's trial is counted from 0
  // here and from 1 in the answer.
  int trial = -1;
  if (rungName == "route") {
    const FoundFlight found = flyAlong(start, route);
    if (!found.found) return failure(name + ": " + noFlightReason(found, file));
    // The keys found are written as a timeline and parsed back, so that both branches end in a
    // Flight for the one replay below.
    if (!parseFlight(name, timelineText(found.keys), flight, error)) return failure(error);
  } else {
    const Rung* rung = findRung(rungName);
    if (rung == nullptr) return failure("no rung named " + jsonString(rungName));
    const RungFlight flown = flyAsRung(start, route, *rung, trials, seed);
    if (!flown.found)
      return failure(name + ": no trial of the " + std::string(rung->name) +
                     " reaches the gate: " + flown.fault);
    flight = flown.flight;
    trial = flown.trial;
  }
  std::vector<FlightPose> path;
  // The replay flies a copy, because start still gives the first point of the answer.
  GameSession session = start;
  ReplayOptions options;
  options.path = &path;
  const FlightReport report = flyTimeline(session, flight, options);
  // The session holds positions divided by the level's scale; multiplying brings them back to
  // level units.
  const double s = start.level.scale;
  std::string out =
      "{\"ok\": true, \"arrived\": " + std::string(report.arrived ? "true" : "false") +
      ", \"trial\": " + (trial < 0 ? "null" : std::to_string(trial + 1)) +
      ", \"stepMs\": " + std::to_string(kFlightStepMs) + ", \"points\": [[0, " +
      number(start.state.x * s) + ", " + number(start.state.y * s) + ", " +
      number(start.state.angle) + ", 0]";
  for (const FlightPose& pose : path)
    out += ", [" + std::to_string(pose.ms) + ", " + number(pose.state.x * s) + ", " +
           number(pose.state.y * s) + ", " + number(pose.state.angle) + ", " +
           std::to_string(keyBits(pose.keys)) + "]";
  return out + "]}";
}

}  // namespace studio
