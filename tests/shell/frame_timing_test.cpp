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
  EXPECT_TRUE(needsPacingSleep(2, 0xFFFFFFFAu));
  // A reading that lags behind the stored tick is a negative difference.
  EXPECT_EQ(tickDifference(0xFFFFFFFAu, 5), -11);
  EXPECT_TRUE(needsPacingSleep(0xFFFFFFFAu, 5));
  EXPECT_EQ(tickDifference(0x80000000u, 0), -2147483647 - 1);
}

std::string captionAfter(FrameClock& clock, std::uint32_t now, bool* updated) {
  char caption[200] = "unchanged";
  *updated = closeFpsWindow(clock, now, caption, sizeof caption);
  return caption;
}

TEST(FpsCaption, UpdatesOnlyAfterMoreThanOneSecond) {
  FrameClock clock{0, 50, 100};
  bool updated = true;
  EXPECT_EQ(captionAfter(clock, 1100, &updated), "unchanged");
  EXPECT_FALSE(updated);
  EXPECT_EQ(clock.frames, 50);
  EXPECT_EQ(clock.fpsWindowStart, 100u);

  EXPECT_EQ(captionAfter(clock, 1101, &updated), "Glidrax GAME by Vesk Team v1.0 FPS:49.95");
  EXPECT_TRUE(updated);
  EXPECT_EQ(clock.frames, 0);
  EXPECT_EQ(clock.fpsWindowStart, 1101u);
}

TEST(FpsCaption, OneFrameInFiveSecondsShowsAFifth) {
  FrameClock clock{0, 1, 7};
  bool updated = false;
  EXPECT_EQ(captionAfter(clock, 5007, &updated), "Glidrax GAME by Vesk Team v1.0 FPS:0.20");
  EXPECT_TRUE(updated);
  EXPECT_EQ(clock.fpsWindowStart, 5007u);
}

TEST(FpsCaption, MeasuresAcrossTheCounterWrap) {
  FrameClock clock{0, 84, 0xFFFFFF00u};
  bool updated = false;
  // 0x100 + 744 = 1000 ms: not yet; 1001 ms: 84 frames give 83.92.
  EXPECT_EQ(captionAfter(clock, 744, &updated), "unchanged");
  EXPECT_EQ(captionAfter(clock, 745, &updated), "Glidrax GAME by Vesk Team v1.0 FPS:83.92");
  EXPECT_EQ(clock.fpsWindowStart, 745u);
}

TEST(FpsCaption, NoFramesInTheWindowShowsZero) {
  FrameClock clock{0, 0, 0};
  bool updated = false;
  EXPECT_EQ(captionAfter(clock, 2000, &updated), "Glidrax GAME by Vesk Team v1.0 FPS:0.00");
}

}  // namespace
