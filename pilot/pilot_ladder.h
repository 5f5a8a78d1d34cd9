// The ladder of person-like pilots that rates a level: five rungs from the
// first-timer to the expert, each a full set of a person's limits. A level's
// difficulty is the weakest rung that clears it in at least half its trials.
#pragma once

#include <array>
#include <string_view>

#include "pilot/person_pilot.h"

struct Rung {
  std::string_view name;
  int number = 0;  // 1 the first-timer .. 5 the expert
  PilotProfile pilot;
};

inline constexpr int kRungCount = 5;
// The difficulty of a level that no rung clears in half its trials.
inline constexpr int kBeyondLadder = kRungCount + 1;

// The rungs, weakest first: ladder()[i].number is i + 1.
const std::array<Rung, kRungCount>& ladder();

// The rung of that name; nullptr when there is none.
const Rung* findRung(std::string_view name);

// The share of its trials in which a rung must clear a level to count as
// clearing it.
inline constexpr double kClearsRate = 0.5;

// The difficulty from the rungs' success rates (weakest first): the number
// of the weakest rung that clears the level, kBeyondLadder when none does.
int judgeDifficulty(const std::array<double, kRungCount>& rates);

// "first-timer" .. "expert" for 1 .. 5, "beyond the expert" for kBeyondLadder.
std::string_view difficultyName(int difficulty);
