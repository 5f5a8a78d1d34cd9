#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <utility>

#include "sim/collision.h"
#include "sim/game_session.h"
#include "tests/support/scratch_folder.h"

namespace {

// 3e-6 times the cosine of the turned-back quarter turn (90/180) * 3.1415926,
// which misses pi/2 by 2.6795e-8: thrust at heading 0 leaks this much into x.
constexpr double kLeakVx = 3e-6 * 2.6794896619231e-8;

GameSession restingAtOrigin() {
  GameSession s;
  s.levelNumber = 1;
  return s;
}

TEST(Flight, ThrustFromRestForTenMs) {
  GameSession s = restingAtOrigin();
  s.controls.thrust = kThrust;
  EXPECT_EQ(stepFlight(s, 10).outcome, StepOutcome::Flying);
  EXPECT_DOUBLE_EQ(s.state.vy, 3e-6);
  EXPECT_DOUBLE_EQ(s.state.y, 3e-5);
  EXPECT_NEAR(s.state.vx, kLeakVx, kLeakVx * 1e-7);
  EXPECT_NEAR(s.state.x, 10 * kLeakVx, kLeakVx * 1e-6);
  EXPECT_EQ(s.state.angle, 0);
  EXPECT_EQ(s.state.spin, 0);
}

// The motion of one step exactly as the game describes it, every
// operation in its order.
ShipState movedByTheFormula(ShipState s, const ShipControls& c, std::int32_t dtMs) {
  const double t = static_cast<double>(dtMs);
  const double theta = ((s.angle + 90) / 180) * 3.1415926;
  const double a = t * c.thrust;
  s.vx = s.vx + std::cos(theta) * a;
  s.vy = s.vy + std::sin(theta) * a;
  s.spin = s.spin + c.turn * t;
  s.x = s.x + t * s.vx;
  s.y = s.y + t * s.vy;
  s.angle = s.angle + t * s.spin;
  return s;
}

bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST(Flight, MovesBitForBitAsTheFormula) {
  // Thrust on and off; velocities of zero of either sign, tiny, huge, not
  // finite; headings far beyond a turn and not finite; steps of any sign.
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double velocities[] = {0.0, -0.0, 3e-5, -2e-4, 1e-310, 1e300, inf, -inf, nan};
  const double headings[] = {0.0, -0.0, 37.5, -1e6, 1e300, inf, nan};
  const double thrusts[] = {0.0, -0.0, kThrust};
  const std::int32_t steps[] = {0, 12, -7, 2147483647};
  int cases = 0;
  for (double vx : velocities)
    for (double vy : velocities)
      for (double heading : headings)
        for (double thrust : thrusts)
          for (std::int32_t dt : steps) {
            ShipState s;
            s.x = -0.0;
            s.y = 0.25;
            s.vx = vx;
            s.vy = vy;
            s.angle = heading;
            s.spin = 1e-3;
            const ShipControls c{thrust, kTurn};
            ShipState moved = s;
            moveShip(moved, c, dt);
            const ShipState expected = movedByTheFormula(s, c, dt);
            for (auto [got, want] : {std::pair{moved.x, expected.x},
                                     {moved.y, expected.y},
                                     {moved.vx, expected.vx},
                                     {moved.vy, expected.vy},
                                     {moved.angle, expected.angle},
                                     {moved.spin, expected.spin}})
              ASSERT_TRUE(sameBits(got, want) || (std::isnan(got) && std::isnan(want)))
                  << "vx " << vx << ", vy " << vy << ", heading " << heading << ", thrust "
                  << thrust << ", step " << dt << ": " << got << " against " << want;
            ++cases;
          }
  EXPECT_EQ(cases, 9 * 9 * 7 * 3 * 4);
}

TEST(Flight, ThrustAtHeadingNinetyPushesAlongMinusX) {
  GameSession s = restingAtOrigin();
  s.controls.thrust = kThrust;
  s.state.angle = 90 + 720;  // never wrapped, and the same direction
  stepFlight(s, 10);
  EXPECT_NEAR(s.state.vx, -3e-6, 1e-18);
  EXPECT_NEAR(s.state.vy, 0, 1e-12);
  EXPECT_EQ(s.state.angle, 810);
}

TEST(Flight, TurnFromRest) {
  GameSession s = restingAtOrigin();
  s.controls.turn = kTurn;
  stepFlight(s, 10);
  EXPECT_DOUBLE_EQ(s.state.spin, 5e-3);
  EXPECT_DOUBLE_EQ(s.state.angle, 0.05);
  for (int i = 1; i < 10; ++i) stepFlight(s, 10);
  EXPECT_DOUBLE_EQ(s.state.spin, 0.05);
  EXPECT_DOUBLE_EQ(s.state.angle, 2.75);
  EXPECT_EQ(s.state.x, 0);
  EXPECT_EQ(s.state.vy, 0);
}

TEST(Flight, ThrustActsAlongTheHeadingBeforeTheTurn) {
  GameSession turning = restingAtOrigin(), straight = restingAtOrigin();
  turning.controls = {kThrust, -kTurn};
  straight.controls = {kThrust, 0};
  stepFlight(turning, 10);
  stepFlight(straight, 10);
  EXPECT_EQ(turning.state.angle, -0.05);
  EXPECT_EQ(turning.state.vx, straight.state.vx);
  EXPECT_EQ(turning.state.vy, straight.state.vy);
  // The second step pushes along the turned heading: towards +x.
  stepFlight(turning, 10);
  EXPECT_GT(turning.state.vx, 1e-9);
}

TEST(Flight, CoastsWithControlsReleased) {
  GameSession s = restingAtOrigin();
  s.state = {0.5, -0.25, 0.001, -0.002, 400, 0.03};
  stepFlight(s, 40);
  EXPECT_EQ(s.state.vx, 0.001);
  EXPECT_EQ(s.state.vy, -0.002);
  EXPECT_EQ(s.state.spin, 0.03);
  EXPECT_DOUBLE_EQ(s.state.x, 0.54);
  EXPECT_DOUBLE_EQ(s.state.y, -0.33);
  EXPECT_DOUBLE_EQ(s.state.angle, 401.2);
}

TEST(Flight, ZeroStepMovesNothingButStillAppliesTheWallRule) {
  GameSession s = restingAtOrigin();
  s.ship.hullPoints = {{0.1, 90}};
  s.level.startX = -5;
  s.level.startY = -5;
  s.state = {1, 2, 0.001, 0.002, 30, 0.5};
  s.controls = {kThrust, kTurn};
  stepFlight(s, 0);
  EXPECT_EQ(s.state.x, 1);
  EXPECT_EQ(s.state.vx, 0.001);
  EXPECT_EQ(s.state.angle, 30);
  EXPECT_EQ(s.state.spin, 0.5);

  s.level.walls = {{0, 2, 2, 2}};  // through the centre
  stepFlight(s, 0);
  EXPECT_EQ(s.state.x, -5);
  EXPECT_EQ(s.state.y, -5);
  EXPECT_EQ(s.state.vx, 0);
  EXPECT_EQ(s.state.spin, 0);
  EXPECT_EQ(s.controls.thrust, 0);
  EXPECT_EQ(s.controls.turn, 0);
}

TEST(Flight, OnlyThePoseAfterTheStepCounts) {
  // One step carries the ship wholly across the wall: it goes unnoticed.
  GameSession s = restingAtOrigin();
  s.ship.hullPoints = {{0.1, 0}};
  s.level.walls = {{1, -1, 1, 1}};
  s.level.finish = {10, 10, 10, 11};
  s.state.vx = 0.2;
  stepFlight(s, 10);
  EXPECT_EQ(s.state.x, 2);
  EXPECT_EQ(s.state.vx, 0.2);
}

TEST(Flight, WallTouchComesFirstAndTheGateIsAskedAtTheStart) {
  // After the step the ship touches both the wall and the gate; the start
  // pose touches neither, so the ship is simply back at the start.
  GameSession s = restingAtOrigin();
  s.ship.hullPoints = {{0.1, 0}};
  s.level.startX = -3;
  s.level.walls = {{1, -1, 1, 1}};
  s.level.finish = {1.05, -1, 1.05, 1};
  s.state.x = 0.99;
  const StepResult r = stepFlight(s, 10);
  EXPECT_EQ(r.outcome, StepOutcome::Flying);
  EXPECT_EQ(s.levelNumber, 1);
  EXPECT_EQ(s.state.x, -3);
}

TEST(ResetShip, ClearsMotionAndControlsButNotCameraOrLevel) {
  GameSession s;
  s.levelNumber = 4;
  s.level.startX = 0.25;
  s.level.startY = -0.75;
  s.level.walls = {{1, 2, 3, 4}};
  s.state = {1, 2, 3, 4, 500, 6};
  s.controls = {kThrust, -kTurn};
  s.camera = {5, -10, 15};
  resetShip(s);
  EXPECT_EQ(s.state.x, 0.25);
  EXPECT_EQ(s.state.y, -0.75);
  EXPECT_EQ(s.state.vx, 0);
  EXPECT_EQ(s.state.vy, 0);
  EXPECT_EQ(s.state.angle, 0);
  EXPECT_EQ(s.state.spin, 0);
  EXPECT_EQ(s.controls.thrust, 0);
  EXPECT_EQ(s.controls.turn, 0);
  EXPECT_EQ(s.camera.aboutX, 5);
  EXPECT_EQ(s.camera.aboutY, -10);
  EXPECT_EQ(s.camera.aboutZ, 15);
  EXPECT_EQ(s.levelNumber, 4);
  EXPECT_EQ(s.level.walls.size(), 1u);
}

TEST(NextLevelNumber, WrapsAtTheTop) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(nextLevelNumber(1), 2);
  EXPECT_EQ(nextLevelNumber(-1), 0);
  EXPECT_EQ(nextLevelNumber(kMin), kMin + 1);
  EXPECT_EQ(nextLevelNumber(kMax), kMin);
}

// Each test works in a fresh temporary folder of its own.
class InScratchFolder : public ::testing::Test {
 protected:
  static void write(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  // A ship of scale 1 with one probe of length 0.5 straight ahead.
  static void writeShip() {
    write("ship.model",
          "1\n0\n"
          "main\n255 128 0\n0.1 0 0.2\n0 -0.5\n"
          "side\n255 128 0\n0.05 0 0.1\n0 0\n"
          "hull\n1\n0.5 90\n");
  }

  ScratchFolder folder_;
};

// The ship at the origin, its probe ahead of it across the gate.
GameSession atTheGate(std::int32_t levelNumber) {
  GameSession s;
  s.levelNumber = levelNumber;
  s.ship.hullPoints = {{0.5, 90}};
  s.level.finish = {-1, 0.25, 1, 0.25};
  s.level.startX = 7;
  s.camera = {10, 20, 30};
  return s;
}

TEST_F(InScratchFolder, GateLoadsTheNextLevelAfterTheLastNumber) {
  writeShip();
  // Level scale 2: every coordinate halves.
  write("level-2147483648.level", "2\n4 6\n1\n10 10 10 12\nfinish\n-2 20 2 20\n");
  GameSession s = atTheGate(std::numeric_limits<std::int32_t>::max());
  s.controls = {kThrust, kTurn};
  const StepResult r = stepFlight(s, 0);
  ASSERT_EQ(r.outcome, StepOutcome::Flying) << r.message;
  EXPECT_EQ(s.levelNumber, std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(s.level.startX, 2);
  EXPECT_EQ(s.level.startY, 3);
  ASSERT_EQ(s.level.walls.size(), 1u);
  EXPECT_EQ(s.level.walls[0].y2, 6);
  EXPECT_EQ(s.state.x, 2);
  EXPECT_EQ(s.state.y, 3);
  EXPECT_EQ(s.controls.thrust, 0);
  EXPECT_EQ(s.controls.turn, 0);
  EXPECT_EQ(s.camera.aboutZ, 30);
  ASSERT_EQ(s.ship.hullPoints.size(), 1u);
  EXPECT_EQ(s.ship.hullPoints[0].distance, 0.25);  // ship scale 1 over level scale 2
}

TEST_F(InScratchFolder, StartOnTheGatePassesInTheFirstStep) {
  writeShip();
  write("level2.level", "1\n0 0\n0\nfinish\n-1 0.25 1 0.25\n");
  write("level3.level", "1\n5 5\n0\nfinish\n9 9 9 10\n");
  GameSession s = atTheGate(1);
  ASSERT_EQ(stepFlight(s, 10).outcome, StepOutcome::Flying);
  EXPECT_EQ(s.levelNumber, 2);  // one level per step
  EXPECT_EQ(s.state.x, 0);
  ASSERT_EQ(stepFlight(s, 10).outcome, StepOutcome::Flying);
  EXPECT_EQ(s.levelNumber, 3);
  EXPECT_EQ(s.state.x, 5);
  ASSERT_EQ(stepFlight(s, 10).outcome, StepOutcome::Flying);
  EXPECT_EQ(s.levelNumber, 3);
}

TEST_F(InScratchFolder, WallTouchThenGateAtTheStartMovesOn) {
  writeShip();
  write("level2.level", "1\n3 3\n0\nfinish\n9 9 9 10\n");
  GameSession s = atTheGate(1);
  s.level.startX = 0;
  s.level.startY = 0;
  s.state.x = 4;  // at a wall, away from the gate
  s.level.walls = {{3.5, 0.1, 4.5, 0.1}};
  ASSERT_EQ(stepFlight(s, 10).outcome, StepOutcome::Flying);
  EXPECT_EQ(s.levelNumber, 2);
  EXPECT_EQ(s.state.x, 3);
}

// What the gate does when the next level cannot be flown: the end of the
// game when its file is missing, an error when it or the ship model cannot
// be read. Either way nothing is half loaded.
struct GateCase {
  const char* name;
  bool shipThere;
  const char* nextLevel;  // level9.level, or nullptr for none
  StepOutcome outcome;
  const char* messageNames;  // what the message must name; nullptr: no message
};

class GateWithoutNextLevel : public InScratchFolder,
                             public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateWithoutNextLevel, EndsTheFlight) {
  const GateCase& c = GetParam();
  if (c.shipThere) writeShip();
  if (c.nextLevel != nullptr) write("level9.level", c.nextLevel);
  GameSession s = atTheGate(8);
  const StepResult r = stepFlight(s, 10);
  EXPECT_EQ(r.outcome, c.outcome);
  if (c.messageNames == nullptr) {
    EXPECT_EQ(r.message, "");
  } else {
    EXPECT_NE(r.message.find(c.messageNames), std::string::npos) << r.message;
  }
  EXPECT_EQ(s.levelNumber, 9);  // stays raised: it names the level looked for
  EXPECT_EQ(s.level.startX, 7);
  EXPECT_EQ(s.ship.hullPoints.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Gate, GateWithoutNextLevel,
    ::testing::Values(GateCase{"NoNextLevelFileFinishesTheGame", true, nullptr,
                               StepOutcome::Finished, nullptr},
                      GateCase{"UnreadableNextLevelFailsWithItsMessage", true,
                               "1\n0 0\n1\n0 0 abc 1\nfinish\n0 0 1 1\n", StepOutcome::LoadFailed,
                               "level9.level"},
                      GateCase{"MissingShipModelFails", false, "1\n0 0\n0\nfinish\n0 0 1 1\n",
                               StepOutcome::LoadFailed, "ship.model"}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return info.param.name; });

}  // namespace
