// A long flight (ten million steps at full length) through the shipped
// levels under random key presses and releases, as a restless player would
// give them. After every step the state is finite and is exactly what the rules make of the free
// flight: the free-flight pose when it touches nothing, the start when it
// touches a wall, the next level (or the end) when it touches the gate.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>

#include "content/level_files.h"
#include "sim/collision.h"
#include "sim/controls.h"
#include "sim/game_session.h"
#include "sim/load_level.h"
#include "tests/soak/soak_size.h"
#include "tests/support/same_content.h"
#include "tests/support/ship_checks.h"
#include "tests/support/shipped_data_copy.h"

namespace {

bool sameState(const ShipState& a, const ShipState& b) {
  return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.vx, b.vx) && sameBits(a.vy, b.vy) &&
         sameBits(a.angle, b.angle) && sameBits(a.spin, b.spin);
}

void startGame(GameSession& session) {
  session.levelNumber = 1;
  const LoadResult loaded = loadLevel(session);
  ASSERT_TRUE(loaded.ok()) << loaded.message;
  resetShip(session);
}

// Keys change now and then; Up is held more often than not, so the ship gets
// about the levels and reaches gates as well as walls.
void playerInput(GameSession& session, std::mt19937_64& random) {
  const std::uint64_t r = random();
  if (r % 16 != 0) return;
  switch ((r >> 8) % 12) {
    case 0:
    case 1:
    case 2:
      onKeyDown(session, kKeyUp);
      break;
    case 3:
      onKeyUp(session, kKeyUp);
      break;
    case 4:
    case 5:
      onKeyDown(session, kKeyLeft);
      break;
    case 6:
    case 7:
      onKeyDown(session, kKeyRight);
      break;
    case 8:
      onKeyUp(session, (r >> 16) % 2 == 0 ? kKeyLeft : kKeyRight);
      break;
    case 9:
      onKeyUp(session, (r >> 16) % 64 == 0 ? kKeyF2 : kKeyDown);
      break;
    case 10:
      onCharKey(session, static_cast<std::uint32_t>("azsxdcq"[(r >> 16) % 7]));
      break;
    default:
      onKeyDown(session, static_cast<std::uint32_t>((r >> 16) % 256));
      break;
  }
}

// Mostly frame-like times; now and then none at all or a long stall.
std::int32_t stepTime(std::mt19937_64& random) {
  const std::uint64_t r = random();
  if (r % 1000 == 0) return 0;
  if (r % 100000 == 1) return static_cast<std::int32_t>(1000 + (r >> 20) % 5000);
  return static_cast<std::int32_t>(10 + (r >> 20) % 7);
}

TEST(FlightSoak, ALongRandomFlightKeepsTheStateFiniteAndTheRulesWorking) {
  const ShippedDataCopy data(GLIDRAX_DATA);
  ASSERT_GE(data.lastLevel(), 1);
  const std::int64_t steps = soakSize(1'000'000, 10'000'000);

  GameSession session;
  ASSERT_NO_FATAL_FAILURE(startGame(session));
  std::mt19937_64 random(12345);
  std::int64_t wallTouches = 0, gatesPassed = 0, gamesFinished = 0;
  // Now and then, from the start, the player only holds Up for a while:
  // that flies straight at the first level's gate.
  std::int64_t dashSteps = 0;
  const auto afterReset = [&] {
    dashSteps = random() % 3 == 0 ? 3000 : 0;
    if (dashSteps > 0) onKeyDown(session, kKeyUp);
  };
  for (std::int64_t i = 0; i < steps; ++i) {
    if (dashSteps > 0) {
      --dashSteps;
    } else {
      playerInput(session, random);
    }
    const std::int32_t dt = stepTime(random);

    // What the rules must make of this step, judged at the free-flight pose.
    const ShipState before = session.state;
    ShipState free = before;
    moveShip(free, session.controls, dt);
    session.state = free;
    const bool touchesWall = hitsWall(session);
    const bool touchesGate = crossesFinish(session);
    session.state = before;
    const std::int32_t level = session.levelNumber;

    const StepResult result = stepFlight(session, dt);
    ASSERT_NE(result.outcome, StepOutcome::LoadFailed) << result.message;
    if (touchesWall) {
      ++wallTouches;
      ASSERT_TRUE(atStart(session)) << "step " << i;
      ASSERT_EQ(session.levelNumber, level) << "step " << i;
      // Stuck beyond the first level, the player now and then starts again.
      if (level != 1 && random() % 16 == 0) {
        ASSERT_NO_FATAL_FAILURE(startGame(session));
      }
      afterReset();
    } else if (touchesGate) {
      ++gatesPassed;
      ASSERT_EQ(session.levelNumber, level + 1) << "step " << i;
      if (result.outcome == StepOutcome::Finished) {
        ASSERT_EQ(level, data.lastLevel()) << "step " << i;
        ++gamesFinished;
        ASSERT_NO_FATAL_FAILURE(startGame(session));
        afterReset();
        continue;
      }
      ASSERT_TRUE(atStart(session)) << "step " << i;
      // Half the time the player starts a new game instead.
      if (random() % 2 == 0) {
        ASSERT_NO_FATAL_FAILURE(startGame(session));
      }
      afterReset();
    } else {
      ASSERT_EQ(result.outcome, StepOutcome::Flying) << "step " << i;
      ASSERT_TRUE(sameState(session.state, free)) << "step " << i;
      ASSERT_EQ(session.levelNumber, level) << "step " << i;
    }
    ASSERT_TRUE(finite(session.state)) << "step " << i;
  }
  std::printf("%lld steps: %lld wall touches, %lld gates passed, %lld games finished\n",
              static_cast<long long>(steps), static_cast<long long>(wallTouches),
              static_cast<long long>(gatesPassed), static_cast<long long>(gamesFinished));
  EXPECT_GT(wallTouches, 0);
  EXPECT_GT(gatesPassed, 0);
}

}  // namespace
