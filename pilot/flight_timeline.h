// Control timelines for the shipped levels, and their replay through the
// game's own keys and flight step.
//
// A timeline file holds one entry a line; blank lines and lines starting with
// '#' are skipped:
//   <ms> <keys>   from <ms> on hold the keys: any of U (thrust), L, R (spin),
//                 at most one of L and R, or "-" for none
//   <ms> end      the last line: the ship must have reached the gate by then
// Times are whole multiples of the 10 ms step and strictly increasing; the
// first entry is at 0.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/collision.h"
#include "sim/controls.h"
#include "sim/game_session.h"

inline constexpr std::int32_t kFlightStepMs = 10;

struct FlightKeys {
  bool up = false, left = false, right = false;
  bool operator==(const FlightKeys&) const = default;
};

struct FlightEntry {
  std::int64_t ms = 0;
  FlightKeys keys;
};

struct Flight {
  std::vector<FlightEntry> entries;
  std::int64_t endMs = 0;
};

namespace campaign_detail {

inline std::string_view nextWord(std::string_view& line) {
  std::size_t begin = line.find_first_not_of(" \t");
  if (begin == std::string_view::npos) {
    line = {};
    return {};
  }
  std::size_t end = line.find_first_of(" \t", begin);
  if (end == std::string_view::npos) end = line.size();
  std::string_view word = line.substr(begin, end - begin);
  line.remove_prefix(end);
  return word;
}

inline bool parseKeys(std::string_view word, FlightKeys& keys) {
  keys = {};
  if (word == "-") return true;
  for (char c : word) {
    bool* key = c == 'U' ? &keys.up : c == 'L' ? &keys.left : c == 'R' ? &keys.right : nullptr;
    if (key == nullptr || *key) return false;
    *key = true;
  }
  return !word.empty() && !(keys.left && keys.right);
}

}  // namespace campaign_detail

// Parses a timeline; on failure returns false with `error` naming the file,
// the line and the fault.
inline bool parseFlight(std::string_view fileName, std::string_view text, Flight& flight,
                        std::string& error) {
  using campaign_detail::nextWord;
  flight = {};
  bool ended = false;
  int lineNumber = 0;
  auto fail = [&](const std::string& what) {
    error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + what;
    return false;
  };
  while (!text.empty()) {
    std::size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view rest = line;
    std::string_view timeWord = nextWord(rest);
    if (timeWord.empty() || timeWord.front() == '#') continue;
    if (ended) return fail("nothing may follow the \"end\" line");
    std::int64_t ms = 0;
    auto [ptr, ec] = std::from_chars(timeWord.data(), timeWord.data() + timeWord.size(), ms);
    if (ec != std::errc() || ptr != timeWord.data() + timeWord.size() || ms < 0)
      return fail("expected a time in ms, found \"" + std::string(timeWord) + "\"");
    if (ms % kFlightStepMs != 0)
      return fail("time " + std::to_string(ms) + " is not on a 10 ms step");
    std::int64_t previous = flight.entries.empty() ? -1 : flight.entries.back().ms;
    if (flight.entries.empty() && ms != 0) return fail("the first entry must be at 0 ms");
    if (ms <= previous)
      return fail("time " + std::to_string(ms) + " does not follow the one before");
    std::string_view keysWord = nextWord(rest);
    if (!nextWord(rest).empty()) return fail("expected two words: a time and the keys");
    if (keysWord == "end") {
      if (flight.entries.empty()) return fail("\"end\" before any keys");
      flight.endMs = ms;
      ended = true;
      continue;
    }
    FlightEntry entry{ms, {}};
    if (!campaign_detail::parseKeys(keysWord, entry.keys))
      return fail("expected keys (U, L, R, UL, UR or -), found \"" + std::string(keysWord) + "\"");
    flight.entries.push_back(entry);
  }
  if (!ended) return fail("the timeline has no \"end\" line");
  return true;
}

struct FlightReport {
  bool arrived = false;  // the gate was touched: the last step moved on from the level
  std::int64_t ms = 0;   // flight time when the replay stopped
  StepResult lastStep;   // what the last flight step returned
  std::string fault;     // why the flight failed, when it did
};

namespace campaign_detail {

inline void pressChanged(GameSession& session, FlightKeys& held, const FlightKeys& wanted) {
  // Releases come first, so that switching from one spin to the other leaves
  // the new one engaged.
  if (held.up && !wanted.up) onKeyUp(session, kKeyUp);
  if (held.left && !wanted.left) onKeyUp(session, kKeyLeft);
  if (held.right && !wanted.right) onKeyUp(session, kKeyRight);
  if (!held.up && wanted.up) onKeyDown(session, kKeyUp);
  if (!held.left && wanted.left) onKeyDown(session, kKeyLeft);
  if (!held.right && wanted.right) onKeyDown(session, kKeyRight);
  held = wanted;
}

inline bool atStartAtRest(const GameSession& s) {
  const ShipState& st = s.state;
  return st.x == s.level.startX && st.y == s.level.startY && st.vx == 0 && st.vy == 0 &&
         st.angle == 0 && st.spin == 0;
}

inline std::string describePose(const ShipState& st) {
  return "x " + std::to_string(st.x) + ", y " + std::to_string(st.y) + ", heading " +
         std::to_string(st.angle);
}

}  // namespace campaign_detail

// Flies the level in `session` (loaded, ship at its start) by the timeline,
// one 10 ms flight step at a time. A wall touch shows as the ship put back at
// its start at rest after a step that began moving or steering; the centre's
// path within a step is also checked so that no step passes through a wall.
inline FlightReport flyTimeline(GameSession& session, const Flight& flight) {
  using namespace campaign_detail;
  FlightReport report;
  const std::int32_t levelNumber = session.levelNumber;
  const std::vector<Wall> walls = session.level.walls;  // the level may be replaced at the gate
  GameSession pathProbe;  // segmentsCross takes the near end of a segment from a session
  FlightKeys held;
  std::size_t next = 0;
  for (std::int64_t t = 0; t < flight.endMs; t += kFlightStepMs) {
    while (next < flight.entries.size() && flight.entries[next].ms <= t) {
      pressChanged(session, held, flight.entries[next].keys);
      ++next;
    }
    const ShipState before = session.state;
    const bool idle =
        atStartAtRest(session) && session.controls.thrust == 0 && session.controls.turn == 0;
    report.lastStep = stepFlight(session, kFlightStepMs);
    report.ms = t + kFlightStepMs;
    if (report.lastStep.outcome != StepOutcome::Flying || session.levelNumber != levelNumber) {
      report.arrived = true;
      return report;
    }
    if (!idle && atStartAtRest(session)) {
      report.fault = "touched a wall in the step ending at " + std::to_string(report.ms) +
                     " ms, from " + describePose(before);
      return report;
    }
    if (session.state.x != before.x || session.state.y != before.y) {
      pathProbe.state = before;
      for (const Wall& w : walls) {
        if (segmentsCross(pathProbe, w.x1, w.y1, w.x2, w.y2, session.state.x, session.state.y)) {
          report.fault = "passed through a wall in the step ending at " +
                         std::to_string(report.ms) + " ms, from " + describePose(before);
          return report;
        }
      }
    }
  }
  report.fault = "did not reach the gate by " + std::to_string(flight.endMs) + " ms; ship at " +
                 describePose(session.state);
  return report;
}
