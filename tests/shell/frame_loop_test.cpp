/*
 * Runs runFrame one frame at a time against the fake world, scripting the clock and then checking
 * the recorded calls and the shared frameClock. A frame takes three tick readings in turn: one
 * decides the pacing sleep, one measures the step, one serves the caption check. Since startAt
 * sets the previous tick, it must come before the readings of the frame under test are scripted.
 */
#include "shell/frame_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/fake_world.h"

namespace {

using Calls = std::vector<std::string>;

class FrameLoop : public ::testing::Test {
 protected:
  void SetUp() override { fake::reset(); }

  // Starts the clock at `start`, then forgets the start-up calls.
  void startAt(std::uint32_t start) {
    fake::ticks = {start};
    startFrameClock();
    fake::calls.clear();
  }
};

TEST_F(FrameLoop, AnEarlyFrameSleepsTheFullTenMillisecondsAndCountsTheSleep) {
  startAt(1000);
  // 1003 is 3 ms after the start, so the frame sleeps a fixed 10 ms rather than the 7 ms left. The
  // second reading, 1013, gives the step of 13.
  fake::ticks = {1003, 1013, 1013};
  runFrame(fake::window());
  EXPECT_EQ(fake::calls,
            (Calls{"Sleep 10", "stepFlight 13", "renderFrame", "InvalidateRect whole 0"}));
  EXPECT_EQ(frameClock.lastTick, 1013u);
  EXPECT_EQ(frameClock.frames, 1);
}

TEST_F(FrameLoop, ALateFrameStepsByTheWholeGapWithoutSleeping) {
  startAt(1000);
  // The first reading is exactly 10 ms on, which already counts as late. The step uses the second
  // reading: 1012 - 1000 = 12.
  fake::ticks = {1010, 1012, 1012};
  runFrame(fake::window());
  EXPECT_EQ(fake::callsStartingWith("Sleep"), Calls{});
  EXPECT_EQ(fake::callsStartingWith("stepFlight"), Calls{"stepFlight 12"});

  // Five seconds without a paint: all of it goes to the step, unbounded.
  fake::ticks = {6012, 6012, 6012};
  runFrame(fake::window());
  EXPECT_EQ(fake::callsStartingWith("stepFlight"), (Calls{"stepFlight 12", "stepFlight 5000"}));
}

TEST_F(FrameLoop, AClockThatDidNotMoveStillStepsByZero) {
  startAt(500);
  // The scripted clock stands still even across the sleep, so the elapsed time is 0 both before
  // and after it.
  fake::ticks = {500, 500, 500};
  runFrame(fake::window());
  EXPECT_EQ(fake::callsStartingWith("Sleep"), Calls{"Sleep 10"});
  EXPECT_EQ(fake::callsStartingWith("stepFlight"), Calls{"stepFlight 0"});
}

TEST_F(FrameLoop, TheCounterWrapGivesTheTrueElapsedTime) {
  // The start is 6 ms before the wrap and the readings are 5 ms past it, so 11 ms have passed and
  // no sleep is due.
  startAt(0xFFFFFFFAu);
  fake::ticks = {5, 5, 5};
  runFrame(fake::window());
  EXPECT_EQ(fake::callsStartingWith("Sleep"), Calls{});
  EXPECT_EQ(fake::callsStartingWith("stepFlight"), Calls{"stepFlight 11"});
  EXPECT_EQ(frameClock.lastTick, 5u);
}

TEST_F(FrameLoop, TheCaptionShowsTheRateOnceMoreThanASecondHasPassed) {
  startAt(0);
  // Frames at 400 and 1000 ms: the window is exactly 1000 ms long, no update.
  fake::ticks = {400, 400, 400, 1000, 1000, 1000};
  runFrame(fake::window());
  runFrame(fake::window());
  EXPECT_EQ(fake::callsStartingWith("SetWindowTextA"), Calls{});
  EXPECT_STREQ(captionText, GLIDRAX_GAME_TITLE);

  // The third frame ends at 1001 ms: three frames in 1001 ms.
  fake::ticks = {1001, 1001, 1001};
  runFrame(fake::window());
  // 3 * 1000 / 1001 is 2.997, shown with two decimals as 3.00.
  EXPECT_EQ(fake::callsStartingWith("SetWindowTextA"),
            Calls{"SetWindowTextA " GLIDRAX_GAME_TITLE " FPS:3.00"});
  EXPECT_EQ(frameClock.frames, 0);
  EXPECT_EQ(frameClock.fpsWindowStart, 1001u);
  EXPECT_EQ(fake::calls.back(), "InvalidateRect whole 0");
}

// The exit happens inside runFrame, so it runs in a child process. If runFrame returned, the child
// would list its calls and end with 3, failing both the status and the empty-output pattern.
TEST_F(FrameLoop, TheEndOfTheLastLevelEndsTheProgramSilentlyBeforeDrawing) {
  startAt(0);
  fake::ticks = {20, 20, 20};
  fake::stepResult = StepResult{StepOutcome::Finished, ""};
  // Anything after the step would write to standard error here.
  EXPECT_EXIT(
      {
        runFrame(fake::window());
        for (const std::string& call : fake::calls) std::fprintf(stderr, "%s\n", call.c_str());
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "^$");
}

TEST_F(FrameLoop, ANextLevelThatCannotBeReadEndsWithItsMessageAndMinusOne) {
  startAt(0);
  fake::ticks = {20, 20, 20};
  fake::stepResult = StepResult{StepOutcome::LoadFailed, "level2.level:3: expected a number"};
  // An exit status keeps only its low eight bits, so -1 is seen as 255.
  EXPECT_EXIT(runFrame(fake::window()), ::testing::ExitedWithCode(255),
              "^level2.level:3: expected a number\n$");
}

}  // namespace
