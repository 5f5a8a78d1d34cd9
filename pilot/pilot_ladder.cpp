#include "pilot/pilot_ladder.h"

namespace {

// Reaction to what is seen, key presses a second and timing spread as people
// show them (about 200-300 ms, at most 5-8 a second, tens of ms), and how far
// each misjudges the ship. The weaker rungs also cruise slower, as a careful
// newcomer does. docs/content-formats.md gives the reasons for each figure.
constexpr std::array<Rung, kRungCount> kLadder{{
    {"first-timer", 1, {{300, 250, 70, 12}, 0.35, 0.6}},
    {"beginner", 2, {{260, 200, 55, 12}, 0.25, 0.7}},
    {"casual", 3, {{220, 160, 40, 12}, 0.15, 0.85}},
    {"practised", 4, {{180, 120, 25, 12}, 0.05, 1}},
    {"expert", 5, {{150, 80, 10, 12}, 0, 1}},
}};

}  // namespace

const std::array<Rung, kRungCount>& ladder() { return kLadder; }

const Rung* findRung(std::string_view name) {
  for (const Rung& rung : kLadder)
    if (rung.name == name) return &rung;
  return nullptr;
}

int judgeDifficulty(const std::array<double, kRungCount>& rates) {
  for (int i = 0; i < kRungCount; ++i)
    if (rates[static_cast<std::size_t>(i)] >= kClearsRate) return i + 1;
  return kBeyondLadder;
}

std::string_view difficultyName(int difficulty) {
  if (difficulty >= 1 && difficulty <= kRungCount)
    return kLadder[static_cast<std::size_t>(difficulty - 1)].name;
  return "beyond the expert";
}
