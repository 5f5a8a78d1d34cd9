// The ladder of person-like pilots that rates a level: five rungs from the
// first-timer to the expert. A rung is not one person but a range of them:
// each trial draws its person's habits and frame step within the rung's
// ranges, so that a rating holds for anyone of the rung rather than for one
// set of constants. A level's difficulty is the weakest rung that clears it
// in at least half its trials.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "pilot/person_pilot.h"

// A range a habit is drawn from, evenly, for each trial.
struct Span {
  double low = 0, high = 0;
};

// The habits in which people of one rung differ, each a range.
struct RungHabits {
  Span cruise;           // share of kCruiseSpeed
  Span driftCorrected;   // the least velocity error thrusted against, world units per ms
  Span aimDeg;           // how closely it faces the aim before it thrusts
  Span brakingMarginMs;  // time kept in hand beyond a bare flip before a stop
};

// The habits, by name, for the tables that move one range at a time.
enum class Habit { Cruise, DriftCorrected, AimDeg, BrakingMarginMs };
inline constexpr std::array<Habit, 4> kHabits{Habit::Cruise, Habit::DriftCorrected, Habit::AimDeg,
                                              Habit::BrakingMarginMs};
std::string_view habitName(Habit habit);
Span& habitSpan(RungHabits& habits, Habit habit);

// The frame steps the game's own loop takes on real machines: it waits at
// least 10 ms a frame, and a 60 Hz display holds a frame for 16-17 ms.
inline constexpr std::int32_t kShortestFrameMs = 10, kLongestFrameMs = 17;

struct Rung {
  std::string_view name;
  int number = 0;  // 1 the first-timer .. 5 the expert
  // The rung's limits and misjudgement, and its habits at the middle of
  // their ranges.
  PilotProfile pilot;
  RungHabits habits;
};

inline constexpr int kRungCount = 5;
using Ladder = std::array<Rung, kRungCount>;
// The difficulty of a level that no rung clears in half its trials.
inline constexpr int kBeyondLadder = kRungCount + 1;

// The rungs, weakest first: ladder()[i].number is i + 1.
const Ladder& ladder();

// The rung of that name; nullptr when there is none.
const Rung* findRung(std::string_view name);

// One person of `rung`: its habits drawn within the rung's ranges and its
// frame step from kShortestFrameMs..kLongestFrameMs, from `seed` alone; a
// `stepMs` above 0 holds the step at that instead.
PilotProfile drawPerson(const Rung& rung, std::uint64_t seed, std::int32_t stepMs = 0);

// The share of its trials in which a rung must clear a level to count as
// clearing it.
inline constexpr double kClearsRate = 0.5;

// The difficulty from the rungs' success rates (weakest first): the number
// of the weakest rung that clears the level, kBeyondLadder when none does.
int judgeDifficulty(const std::array<double, kRungCount>& rates);

// "first-timer" .. "expert" for 1 .. 5, "beyond the expert" for kBeyondLadder.
std::string_view difficultyName(int difficulty);
