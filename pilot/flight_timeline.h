// Control timelines for the levels, and their replay through the game's own
// keys and flight step.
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

#include "pilot/search_progress.h"
#include "sim/game_session.h"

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

// How often a timeline changes the keys held (starting from none held), and
// the shortest time between two changes (0 when there are fewer than two).
struct KeyChanges {
  std::size_t count = 0;
  std::int64_t shortestGapMs = 0;
};
KeyChanges countKeyChanges(const Flight& flight);

enum class FlightEnd {
  Arrived,        // a probe touched the gate
  TouchedWall,    // a probe touched a wall: the game put the ship back
  PassedThrough,  // the centre crossed a wall within one step
  NotThere,       // the end line came first
};

struct FlightReport {
  bool arrived = false;  // the gate was touched: the last step moved on from the level
  std::int64_t ms = 0;   // flight time when the replay stopped
  StepResult lastStep;   // what the last flight step returned
  std::string fault;     // why the flight failed, when it did
  FlightEnd end = FlightEnd::NotThere;
  std::size_t wall = 0;  // for TouchedWall and PassedThrough: the wall, 0-based
  ShipState at;          // the pose the last step reached, before the wall rule
};

// The pose each step reached (before the wall rule could put the ship back).
struct FlightPose {
  std::int64_t ms = 0;  // flight time at the end of the step
  FlightKeys keys;      // the keys held during the step
  ShipState state;
};

struct ReplayOptions {
  std::int32_t stepMs = kFlightStepMs;
  std::vector<FlightPose>* path = nullptr;  // when set, receives every step's pose
  SearchProgress progress = {};             // when set, told now and then how far it is
};

// Flies the level in `session` (loaded, ship at its start) by the timeline,
// one flight step at a time. A wall touch ends the replay, and so does a
// step that carries the centre through a wall.
FlightReport flyTimeline(GameSession& session, const Flight& flight,
                         const ReplayOptions& options = {});
