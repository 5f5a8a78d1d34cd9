/*
 * Converts flight timelines between text and Flight, and measures how often their keys change.
 * parseFlight goes line by line, takes words off the line with nextWord and reads keys with
 * parseKeys, and stops at the first fault with its line number. In the other direction,
 * timelineText reduces one set of keys per step to the entries where they change and hands them to
 * flightText.
 */
#include "pilot/flight_timeline.h"

#include <algorithm>
#include <charconv>

#include "content/quoted_word.h"

namespace {

// Cuts the word off the front of `line`, so that repeated calls walk along it; an empty answer
// means that no word is left. The word is a view into the caller's text, not a copy.
std::string_view nextWord(std::string_view& line) {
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

// Letters may come in any order, so "LU" reads as "UL", but a repeated letter, L with R, or an
// empty word is refused. After a refusal `keys` may hold part of the word.
bool parseKeys(std::string_view word, FlightKeys& keys) {
  keys = {};
  if (word == "-") return true;
  for (char c : word) {
    bool* key = c == 'U' ? &keys.up : c == 'L' ? &keys.left : c == 'R' ? &keys.right : nullptr;
    if (key == nullptr || *key) return false;
    *key = true;
  }
  return !word.empty() && !(keys.left && keys.right);
}

}  // namespace

bool parseFlight(std::string_view fileName, std::string_view text, Flight& flight,
                 std::string& error) {
  // Emptied first, so nothing of an earlier flight remains; after a fault it holds the entries
  // read before it.
  flight = {};
  bool ended = false;
  int lineNumber = 0;
  auto fail = [&](const std::string& what) {
    // An empty file has its one, empty, line.
    error = std::string(fileName) + ":" + std::to_string(std::max(lineNumber, 1)) + ": " + what;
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
    // Blank lines and comments were skipped above, so they may still follow the end.
    if (ended) return fail("nothing may follow the \"end\" line");
    std::int64_t ms = 0;
    auto [ptr, ec] = std::from_chars(timeWord.data(), timeWord.data() + timeWord.size(), ms);
    // The number must fill the whole word: "10ms" stops at the m and is refused.
    if (ec != std::errc() || ptr != timeWord.data() + timeWord.size() || ms < 0)
      return fail("expected a time in ms, found " + quotedWord(timeWord));
    if (ms > kLongestFlightMs)
      return fail("time " + std::to_string(ms) + " is beyond the longest flight, " +
                  std::to_string(kLongestFlightMs) + " ms");
    if (ms % kFlightStepMs != 0)
      return fail("time " + std::to_string(ms) + " is not on a 10 ms step");
    std::int64_t previous = flight.entries.empty() ? -1 : flight.entries.back().ms;
    if (flight.entries.empty() && ms != 0) return fail("the first entry must be at 0 ms");
    // The "end" line passes this check too, so the flight ends later than its last keys begin.
    if (ms <= previous)
      return fail("time " + std::to_string(ms) + " does not follow the one before");
    std::string_view keysWord = nextWord(rest);
    if (const std::string_view more = nextWord(rest); !more.empty()) {
      if (more.front() == '#')
        return fail("comments are lines of their own: found " + quotedWord(more) +
                    " after the keys");
      return fail("expected two words: a time and the keys");
    }
    if (keysWord == "end") {
      if (flight.entries.empty()) return fail("\"end\" before any keys");
      flight.endMs = ms;
      ended = true;
      continue;
    }
    FlightEntry entry{ms, {}};
    if (!parseKeys(keysWord, entry.keys))
      return fail("expected keys (U, L, R, UL, UR or -), found " +
                  (keysWord.empty() ? std::string("nothing") : quotedWord(keysWord)));
    flight.entries.push_back(entry);
  }
  if (!ended) return fail("the timeline has no \"end\" line");
  return true;
}

// Writes the letters in the order U, L, R. Keys with both left and right would give "LR", which
// parseKeys refuses.
std::string flightText(const Flight& flight) {
  std::string text;
  for (const FlightEntry& entry : flight.entries) {
    const FlightKeys& k = entry.keys;
    const std::string word =
        std::string(k.up ? "U" : "") + (k.left ? "L" : "") + (k.right ? "R" : "");
    text += std::to_string(entry.ms) + " " + (word.empty() ? "-" : word) + "\n";
  }
  return text + std::to_string(flight.endMs) + " end\n";
}

// The index of a set of keys gives its time. With 10 ms steps, the keys U, U, none become "0 U"
// and "20 -", and the end stands at 30 ms plus the slack. Without any keys only the end line is
// written, which parseFlight refuses.
std::string timelineText(const std::vector<FlightKeys>& keys) {
  Flight flight;
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (i == 0 || !(keys[i] == keys[i - 1]))
      flight.entries.push_back({static_cast<std::int64_t>(i) * kFlightStepMs, keys[i]});
  flight.endMs = static_cast<std::int64_t>(keys.size()) * kFlightStepMs + kTimelineSlackMs;
  return flightText(flight);
}

KeyChanges countKeyChanges(const Flight& flight) {
  KeyChanges changes;
  FlightKeys held;
  std::int64_t last = -1;
  for (const FlightEntry& entry : flight.entries) {
    // An entry that repeats the keys already held is no change and does not shorten a gap.
    if (entry.keys == held) continue;
    held = entry.keys;
    // Here -1 means no change yet, and a gap of 0 means none measured yet. Changes at 0, 200 and
    // 250 ms give gaps of 200 and 50, so 50 is kept.
    if (last >= 0 && (changes.shortestGapMs == 0 || entry.ms - last < changes.shortestGapMs))
      changes.shortestGapMs = entry.ms - last;
    last = entry.ms;
    ++changes.count;
  }
  return changes;
}
