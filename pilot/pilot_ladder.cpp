#include "pilot/pilot_ladder.h"

#include <random>

namespace {

// Reaction to what is seen, key presses a second and timing spread as people
// show them (about 200-300 ms, at most 5-8 a second, tens of ms), and how far
// each misjudges the ship; then the ranges of the habits people of the rung
// steer by: the weaker cruise slower, let more drift go, thrust further off
// their aim and keep more time in hand before a stop. docs/content-formats.md
// gives the reasons for each figure.
constexpr Ladder kLadder{{
    {"first-timer",
     1,
     {{300, 250, 70, 12}, 0.35, 0.6, 3.5e-5, 11, 1400},
     {{0.5, 0.7}, {2.5e-5, 4.5e-5}, {8, 14}, {900, 1900}}},
    {"beginner",
     2,
     {{260, 200, 55, 12}, 0.25, 0.7, 3.25e-5, 10, 1250},
     {{0.6, 0.8}, {2.5e-5, 4e-5}, {7, 13}, {800, 1700}}},
    {"casual",
     3,
     {{220, 160, 40, 12}, 0.15, 0.85, 3e-5, 9, 1100},
     {{0.75, 0.95}, {2.5e-5, 3.5e-5}, {6, 12}, {700, 1500}}},
    {"practised",
     4,
     {{180, 120, 25, 12}, 0.05, 1, 2.5e-5, 8, 1000},
     {{0.9, 1.1}, {2e-5, 3e-5}, {6, 10}, {600, 1400}}},
    {"expert",
     5,
     {{150, 80, 10, 12}, 0, 1.05, 2e-5, 7, 800},
     {{0.95, 1.15}, {1.5e-5, 2.5e-5}, {5, 9}, {400, 1200}}},
}};

// An even draw from the span, the same on every platform.
double drawIn(const Span& span, std::mt19937_64& noise) {
  const double u = static_cast<double>(noise() >> 11) * (1.0 / 9007199254740992.0);
  return span.low + (span.high - span.low) * u;
}

}  // namespace

const Ladder& ladder() { return kLadder; }

const Rung* findRung(std::string_view name) {
  for (const Rung& rung : kLadder)
    if (rung.name == name) return &rung;
  return nullptr;
}

std::string_view habitName(Habit habit) {
  switch (habit) {
    case Habit::Cruise:
      return "cruise";
    case Habit::DriftCorrected:
      return "drift corrected";
    case Habit::AimDeg:
      return "aim";
    case Habit::BrakingMarginMs:
      return "braking margin";
  }
  return "";
}

Span& habitSpan(RungHabits& habits, Habit habit) {
  switch (habit) {
    case Habit::Cruise:
      return habits.cruise;
    case Habit::DriftCorrected:
      return habits.driftCorrected;
    case Habit::AimDeg:
      return habits.aimDeg;
    case Habit::BrakingMarginMs:
      break;
  }
  return habits.brakingMarginMs;
}

PilotProfile drawPerson(const Rung& rung, std::uint64_t seed, std::int32_t stepMs) {
  // A stream of its own, apart from the flight's timing noise of the same
  // seed, so that drawing one more habit changes no trial's timing.
  std::mt19937_64 noise(seed ^ 0x9e3779b97f4a7c15ull);
  PilotProfile person = rung.pilot;
  person.cruise = drawIn(rung.habits.cruise, noise);
  person.driftCorrected = drawIn(rung.habits.driftCorrected, noise);
  person.aimDeg = drawIn(rung.habits.aimDeg, noise);
  person.brakingMarginMs = drawIn(rung.habits.brakingMarginMs, noise);
  const auto steps = static_cast<std::uint64_t>(kLongestFrameMs - kShortestFrameMs + 1);
  const auto drawnStep = kShortestFrameMs + static_cast<std::int32_t>(noise() % steps);
  person.limits.stepMs = stepMs > 0 ? stepMs : drawnStep;
  return person;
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
