/*
 * Checks how key events change a session: arrow keys set or clear thrust and turn, the release of
 * F2 puts the ship back at its start, and character keys turn the camera. Two tables each send a
 * single event to a prepared session and compare the result, while the plain tests send sequences,
 * where the order of presses and releases matters. No flight step runs in between, so every change
 * seen comes from the key handlers alone.
 */
#include "sim/controls.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "sim/game_session.h"

namespace {

// A ship in flight away from its start, with thrust and a left turn held.
GameSession flyingSession() {
  // The start (1, 2) differs from the position (3, 4), and speed, heading and spin are not zero,
  // so a reset shows in every field the tests compare.
  GameSession s;
  s.level.startX = 1;
  s.level.startY = 2;
  s.state = {3, 4, 0.5, -0.25, 30, 0.125};
  s.controls = {kThrust, kTurn};
  return s;
}

// One key event, with the controls held before it and those expected after it. A positive turn is
// to the left, a negative one to the right.
struct KeyCase {
  const char* name;
  bool release;
  std::uint32_t key;
  ShipControls before;
  ShipControls after;
  bool resets;  // the ship is back at the start
};

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, SetsControls) {
  const KeyCase& c = GetParam();
  GameSession s = flyingSession();
  // Replaces the controls set by flyingSession, so each row picks its own starting state.
  s.controls = c.before;
  // Copied before the event, so that rows without a reset can show that the ship did not move.
  const ShipState before = s.state;
  if (c.release) {
    onKeyUp(s, c.key);
  } else {
    onKeyDown(s, c.key);
  }
  EXPECT_EQ(s.controls.thrust, c.after.thrust);
  EXPECT_EQ(s.controls.turn, c.after.turn);
  if (c.resets) {
    EXPECT_EQ(s.state.x, 1);
    EXPECT_EQ(s.state.y, 2);
    EXPECT_EQ(s.state.vx, 0);
    EXPECT_EQ(s.state.angle, 0);
    EXPECT_EQ(s.state.spin, 0);
  } else {
    EXPECT_EQ(s.state.x, before.x);
    EXPECT_EQ(s.state.vx, before.vx);
    EXPECT_EQ(s.state.angle, before.angle);
  }
}

// Rows whose key should do nothing start with controls held, so a handler that wrongly cleared
// them would fail. F2 appears both ways: its press leaves everything alone, and its release clears
// the controls and resets the ship.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTable,
    ::testing::Values(
        KeyCase{"LeftDown", false, kKeyLeft, {0, 0}, {0, kTurn}, false},
        KeyCase{"RightDown", false, kKeyRight, {0, 0}, {0, -kTurn}, false},
        KeyCase{"RightDownOverridesLeft", false, kKeyRight, {0, kTurn}, {0, -kTurn}, false},
        KeyCase{"UpDown", false, kKeyUp, {0, kTurn}, {kThrust, kTurn}, false},
        KeyCase{"DownDownIsNoBrake", false, kKeyDown, {kThrust, kTurn}, {kThrust, kTurn}, false},
        KeyCase{"F2DownDoesNothing", false, kKeyF2, {kThrust, kTurn}, {kThrust, kTurn}, false},
        KeyCase{"OtherDown", false, 65, {kThrust, -kTurn}, {kThrust, -kTurn}, false},
        KeyCase{"LeftUp", true, kKeyLeft, {kThrust, kTurn}, {kThrust, 0}, false},
        // Releasing either arrow stops the turn, whichever set it.
        KeyCase{"LeftUpStopsRightTurn", true, kKeyLeft, {0, -kTurn}, {0, 0}, false},
        KeyCase{"RightUp", true, kKeyRight, {kThrust, kTurn}, {kThrust, 0}, false},
        KeyCase{"UpUp", true, kKeyUp, {kThrust, kTurn}, {0, kTurn}, false},
        KeyCase{"DownUp", true, kKeyDown, {kThrust, kTurn}, {kThrust, kTurn}, false},
        KeyCase{"F2Up", true, kKeyF2, {kThrust, kTurn}, {0, 0}, true},
        KeyCase{"OtherUp", true, 0xFFFFFFFFu, {kThrust, kTurn}, {kThrust, kTurn}, false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST(Keys, RepeatedPressesAndTwoArrows) {
  GameSession s;
  // Keyboard repeat sends several presses for one held key. Thrust is set, not added, so five
  // presses give the same value as one.
  for (int i = 0; i < 5; ++i) onKeyDown(s, kKeyUp);
  EXPECT_EQ(s.controls.thrust, kThrust);
  onKeyDown(s, kKeyLeft);
  onKeyDown(s, kKeyRight);  // the later press wins
  EXPECT_EQ(s.controls.turn, -kTurn);
  // The handlers keep only the resulting turn, not which arrows are down, so releasing left also
  // ends the turn that right had set.
  onKeyUp(s, kKeyLeft);  // right still held, but the turn stops until its next press
  EXPECT_EQ(s.controls.turn, 0);
  onKeyDown(s, kKeyRight);
  EXPECT_EQ(s.controls.turn, -kTurn);
}

TEST(Keys, HeldF2ResetsOnlyAtItsRelease) {
  GameSession s = flyingSession();
  // Repeated presses while F2 is held must not reset the ship, or it would be pinned to the start
  // until the key came up.
  for (int i = 0; i < 3; ++i) onKeyDown(s, kKeyF2);
  EXPECT_EQ(s.state.x, 3);
  EXPECT_EQ(s.controls.thrust, kThrust);
  onKeyUp(s, kKeyF2);
  EXPECT_EQ(s.state.x, 1);
  EXPECT_EQ(s.state.y, 2);
  // Up is still held, yet thrust comes back only with its next press.
  EXPECT_EQ(s.controls.thrust, 0);
  onKeyDown(s, kKeyUp);
  EXPECT_EQ(s.controls.thrust, kThrust);
}

// A character code and the camera angles it should lead to.
struct CharCase {
  std::uint32_t ch;
  CameraAngles after;  // from all angles 10
};

class CharTable : public ::testing::TestWithParam<CharCase> {};

TEST_P(CharTable, TurnsTheView) {
  GameSession s;
  // Starting at 10 on all three axes lets a step up, a step down and an angle cleared by mistake
  // be told apart.
  s.camera = {10, 10, 10};
  onCharKey(s, GetParam().ch);
  EXPECT_EQ(s.camera.aboutX, GetParam().after.aboutX);
  EXPECT_EQ(s.camera.aboutY, GetParam().after.aboutY);
  EXPECT_EQ(s.camera.aboutZ, GetParam().after.aboutZ);
}

// Each letter pair turns one axis by 5 degrees up or down: 'a' takes aboutX from 10 to 15, 'z'
// takes it to 5. Capitals do nothing. 'a' + 256 has the same low byte as 'a', so it would turn the
// view if the code were cut to eight bits.
INSTANTIATE_TEST_SUITE_P(Chars, CharTable,
                         ::testing::Values(CharCase{'a', {15, 10, 10}}, CharCase{'z', {5, 10, 10}},
                                           CharCase{'s', {10, 15, 10}}, CharCase{'x', {10, 5, 10}},
                                           CharCase{'d', {10, 10, 15}}, CharCase{'c', {10, 10, 5}},
                                           CharCase{'A', {10, 10, 10}}, CharCase{'C', {10, 10, 10}},
                                           CharCase{'b', {10, 10, 10}}, CharCase{27, {10, 10, 10}},
                                           CharCase{'a' + 256, {10, 10, 10}},
                                           CharCase{0, {10, 10, 10}}));

TEST(Chars, StepsAddUpWithoutWrapping) {
  GameSession s;
  // 72 steps of 5 make 360, which must stay 360 and not become 0; the 80 steps down below make
  // -400, past a full turn the other way.
  for (int i = 0; i < 72; ++i) onCharKey(s, 'a');
  for (int i = 0; i < 80; ++i) onCharKey(s, 'x');
  EXPECT_EQ(s.camera.aboutX, 360);
  EXPECT_EQ(s.camera.aboutY, -400);
  EXPECT_EQ(s.camera.aboutZ, 0);
  // The view keys leave the ship and its controls alone.
  EXPECT_EQ(s.controls.thrust, 0);
  EXPECT_EQ(s.state.angle, 0);
}

}  // namespace
