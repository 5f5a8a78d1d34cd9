// Control timelines for the levels: the flight file's record, its reader
// and its writer.
//
// A timeline file holds one entry a line; blank lines and lines starting with
// '#' are skipped:
//   <ms> <keys>   from <ms> on hold the keys: any of U (thrust), L, R (spin),
//                 at most one of L and R, or "-" for none
//   <ms> end      the last line: the ship must have reached the gate by then
// Times are whole multiples of the 10 ms step and strictly increasing; the
// first entry is at 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::int32_t kFlightStepMs = 10;
// No timeline runs longer: a replay of any file ends in bounded time.
inline constexpr std::int64_t kLongestFlightMs = 3600000;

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

// Parses a timeline; on failure returns false with `error` naming the file,
// the line and the fault.
bool parseFlight(std::string_view fileName, std::string_view text, Flight& flight,
                 std::string& error);

// The text of a timeline, which parseFlight reads back as the same flight.
std::string flightText(const Flight& flight);

// A recorded flight ends this long after its last step in the timeline
// written for it, so that a replay arriving a step or two later still counts.
inline constexpr std::int64_t kTimelineSlackMs = 1000;

// The timeline of keys recorded one per 10 ms step: a line at each change,
// then "end" kTimelineSlackMs after the last step.
std::string timelineText(const std::vector<FlightKeys>& keys);

// How often a timeline changes the keys held (starting from none held), and
// the shortest time between two changes (0 when there are fewer than two).
struct KeyChanges {
  std::size_t count = 0;
  std::int64_t shortestGapMs = 0;
};
KeyChanges countKeyChanges(const Flight& flight);
