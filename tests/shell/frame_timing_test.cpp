/*
 * Calls the timing functions directly with literal ticks, so boundaries and counter wraps are
 * checked without a frame loop or a fake clock. The pacing tests cover the ten-millisecond limit
 * and signed tick differences; the caption test runs a table of windows through closeFpsWindow and
 * checks the text and the clock together.
 */
#include "shell/frame_timing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FramePacing, SleepsOnlyWhenFewerThanTenMillisecondsHavePassed) {
  EXPECT_TRUE(needsPacingSleep(1003, 1000));
  EXPECT_TRUE(needsPacingSleep(1009, 1000));
  EXPECT_TRUE(needsPacingSleep(1000, 1000));
  EXPECT_FALSE(needsPacingSleep(1010, 1000));
  EXPECT_FALSE(needsPacingSleep(6000, 1000));
}

TEST(FramePacing, TickDifferencesSurviveTheCounterWrap) {
  EXPECT_EQ(tickDifference(5, 0xFFFFFFFAu), 11);
  EXPECT_FALSE(needsPacingSleep(5, 0xFFFFFFFAu));
  // From 6 ms before the wrap to 2 ms after it is 8 ms, still under ten.
  EXPECT_TRUE(needsPacingSleep(2, 0xFFFFFFFAu));
  // A reading that lags behind the stored tick is a negative difference.
  EXPECT_EQ(tickDifference(0xFFFFFFFAu, 5), -11);
  // The difference of -11 is below ten as well, so a lagging reading leads to a sleep.
  EXPECT_TRUE(needsPacingSleep(0xFFFFFFFAu, 5));
  EXPECT_EQ(tickDifference(0x80000000u, 0), -2147483647 - 1);
}

struct CaptionCase {
  const char* what;
  std::int32_t frames;  // frames stepped in the window
  std::uint32_t windowStart;
  std::uint32_t now;
  const char* rate;  // the caption's frame rate, or nullptr for no update
};

// The rate is frames * 1000 / elapsed: 50 frames in 1001 ms give 49.95.
TEST(FpsCaption, ShowsTheRateOnlyOnceTheWindowIsLongerThanOneSecond) {
  const CaptionCase cases[] = {
      {"exactly one second is not yet longer", 50, 100, 1100, nullptr},
      {"one millisecond more is", 50, 100, 1101, "49.95"},
      {"one frame in five seconds", 1, 7, 5007, "0.20"},
      // 0x100 + 744 = 1000 ms: not yet; 1001 ms: 84 frames give 83.92.
      {"a second up to the counter wrap and past it", 84, 0xFFFFFF00u, 744, nullptr},
      {"a second and a millisecond across the wrap", 84, 0xFFFFFF00u, 745, "83.92"},
      {"no frames in the window", 0, 0, 2000, "0.00"},
  };
  for (const CaptionCase& c : cases) {
    SCOPED_TRACE(c.what);
    FrameClock clock{0, c.frames, c.windowStart};
    // The marker text shows whether the buffer was written: without an update, caption, frame
    // count and window start must all stay as they were.
    char caption[200] = "unchanged";
    const bool updated = closeFpsWindow(clock, c.now, caption, sizeof caption);
    EXPECT_EQ(updated, c.rate != nullptr);
    if (c.rate == nullptr) {
      EXPECT_STREQ(caption, "unchanged");
      EXPECT_EQ(clock.frames, c.frames);
      EXPECT_EQ(clock.fpsWindowStart, c.windowStart);
    } else {
      EXPECT_EQ(caption, std::string(GLIDRAX_GAME_TITLE " FPS:") + c.rate);
      EXPECT_EQ(clock.frames, 0);
      EXPECT_EQ(clock.fpsWindowStart, c.now);
    }
  }
}

}  // namespace
