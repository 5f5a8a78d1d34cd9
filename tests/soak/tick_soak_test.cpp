// A month of frames through the frame loop's tick arithmetic, starting ten
// days before the 32-bit millisecond counter wraps: every step time is the
// true elapsed time, no millisecond is lost or counted twice, and the caption
// is refreshed on the first frame after each span of more than a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "shell/frame_timing.h"

namespace {

constexpr std::uint64_t kDayMs = 24ull * 60 * 60 * 1000;

TEST(TickSoak, AMonthOfFramesAcrossTheCounterWrapKeepsEveryStepTimeRight) {
  const std::uint64_t start = (1ull << 32) - 10 * kDayMs;
  const std::uint64_t end = start + 30 * kDayMs;
  // Per frame: 0 to 16 ms from the last step to the next paint, and 0 to 3 ms
  // from the step to the caption check.
  std::uint64_t random = 2024;

  // The true time in 64 bits; the game sees its low 32 bits.
  std::uint64_t now = start;
  const auto tick = [&now] { return static_cast<std::uint32_t>(now); };
  FrameClock clock{tick(), 0, tick()};
  std::uint64_t lastStep = now, windowStart = now;
  std::int64_t stepped = 0, frames = 0, captions = 0, wrongSteps = 0, wrongWindows = 0;
  std::int32_t framesInWindow = 0;
  std::int32_t shortestStep = INT32_MAX, longestStep = INT32_MIN;
  char caption[200] = GLIDRAX_GAME_TITLE;

  while (now < end) {
    random ^= random << 13;  // xorshift64: cheap enough for 180 million frames
    random ^= random >> 7;
    random ^= random << 17;
    const std::uint64_t r = random;
    now += (r & 0xffffffff) * 17 >> 32;
    const bool sleeps = needsPacingSleep(tick(), clock.lastTick);
    if (sleeps != (now - lastStep < 10)) ++wrongSteps;
    if (sleeps) now += 10;
    const std::int32_t dt = tickDifference(tick(), clock.lastTick);
    if (static_cast<std::uint64_t>(dt) != now - lastStep) ++wrongSteps;
    shortestStep = std::min(shortestStep, dt);
    longestStep = std::max(longestStep, dt);
    stepped += dt;
    ++clock.frames;
    ++framesInWindow;
    ++frames;
    clock.lastTick += static_cast<std::uint32_t>(dt);
    lastStep = now;

    now += r >> 62;
    const bool closes = closeFpsWindow(clock, tick(), caption, sizeof caption);
    if (closes != (now - windowStart > 1000)) ++wrongWindows;
    if (closes) {
      const double fps = std::strtod(caption + sizeof(GLIDRAX_GAME_TITLE " FPS:") - 1, nullptr);
      const double expected = framesInWindow * 1000.0 / static_cast<double>(now - windowStart);
      if (std::abs(fps - expected) > 0.005) ++wrongWindows;
      if (clock.frames != 0 || clock.fpsWindowStart != tick()) ++wrongWindows;
      windowStart = now;
      framesInWindow = 0;
      ++captions;
    }
  }

  std::printf("%lld frames over %.1f days, %lld caption updates, steps of %d to %d ms\n",
              static_cast<long long>(frames), static_cast<double>(lastStep - start) / kDayMs,
              static_cast<long long>(captions), shortestStep, longestStep);
  EXPECT_GT(end, 1ull << 32) << "the run must cross the counter wrap";
  EXPECT_EQ(wrongSteps, 0);
  EXPECT_EQ(wrongWindows, 0);
  EXPECT_EQ(static_cast<std::uint64_t>(stepped), lastStep - start);
  EXPECT_EQ(shortestStep, 10);
  EXPECT_EQ(longestStep, 19);
  // Each caption window is a little over a second.
  EXPECT_NEAR(static_cast<double>(captions), static_cast<double>(end - start) / 1000,
              captions / 50.0);
}

}  // namespace
