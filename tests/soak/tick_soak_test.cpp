// A month of frames through the real frame loop (four months in the full
// run), starting ten days before the 32-bit millisecond counter wraps: every
// step time is the true elapsed time, the pacing sleep comes exactly when a
// frame is early, no millisecond is lost or counted twice, and the caption is
// refreshed, with the right rate, on the first frame after each span of more
// than a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "shell/frame_loop.h"
#include "shell/frame_timing.h"
#include "tests/soak/frame_clock_world.h"
#include "tests/soak/soak_size.h"

namespace {

constexpr std::uint64_t kDayMs = 24ull * 60 * 60 * 1000;

TEST(TickSoak, AMonthOfFramesAcrossTheCounterWrapKeepsEveryStepTimeRight) {
  namespace world = clockworld;
  const std::uint64_t start = (1ull << 32) - 10 * kDayMs;
  const std::uint64_t end = start + static_cast<std::uint64_t>(soakSize(30, 120)) * kDayMs;
  // Per frame: 0 to 16 ms from the last step to the next paint, and 0 to 3 ms
  // of drawing from the step to the caption check.
  std::uint64_t random = 2024;
  HWND window = nullptr;

  world::now = start;
  startFrameClock();
  std::uint64_t lastStep = start, windowStart = start;
  std::int64_t stepped = 0, frames = 0, captions = 0;
  std::int64_t wrongSleeps = 0, wrongSteps = 0, wrongCaptions = 0;
  std::int32_t framesInWindow = 0;
  std::int32_t shortestStep = INT32_MAX, longestStep = INT32_MIN;

  while (world::now < end) {
    random ^= random << 13;  // xorshift64: cheap enough for 180 million frames a month
    random ^= random >> 7;
    random ^= random << 17;
    const std::uint64_t r = random;
    world::now += (r & 0xffffffff) * 17 >> 32;
    world::drawMs = r >> 62;
    const bool early = world::now - lastStep < kPacingMs;
    const std::uint64_t sleptBefore = world::sleptMs;
    const std::int64_t captionsBefore = world::captionUpdates;

    runFrame(window);

    if (world::sleptMs - sleptBefore != (early ? kPacingMs : 0u)) ++wrongSleeps;
    const std::int32_t dt = world::lastStepMs;
    if (static_cast<std::uint64_t>(dt) != world::lastStepAt - lastStep) ++wrongSteps;
    shortestStep = std::min(shortestStep, dt);
    longestStep = std::max(longestStep, dt);
    stepped += dt;
    lastStep = world::lastStepAt;
    ++framesInWindow;
    ++frames;

    const bool refreshed = world::captionUpdates != captionsBefore;
    if (refreshed != (world::now - windowStart > kFpsWindowMs)) ++wrongCaptions;
    if (refreshed) {
      const char* rate = world::lastCaption + sizeof(GLIDRAX_GAME_TITLE " FPS:") - 1;
      const double fps = std::strtod(rate, nullptr);
      const double expected =
          framesInWindow * 1000.0 / static_cast<double>(world::now - windowStart);
      if (std::abs(fps - expected) > 0.005) ++wrongCaptions;
      if (frameClock.frames != 0) ++wrongCaptions;
      windowStart = world::now;
      framesInWindow = 0;
      ++captions;
    }
  }

  std::printf("%lld frames over %.1f days, %lld caption updates, steps of %d to %d ms\n",
              static_cast<long long>(frames), static_cast<double>(lastStep - start) / kDayMs,
              static_cast<long long>(captions), shortestStep, longestStep);
  EXPECT_GT(end, 1ull << 32) << "the run must cross the counter wrap";
  EXPECT_EQ(wrongSleeps, 0);
  EXPECT_EQ(wrongSteps, 0);
  EXPECT_EQ(wrongCaptions, 0);
  EXPECT_EQ(static_cast<std::uint64_t>(stepped), lastStep - start);
  EXPECT_EQ(world::invalidations, frames) << "every frame asks for the next one";
  EXPECT_EQ(shortestStep, 10);
  EXPECT_EQ(longestStep, 19);
  // Each caption window is a little over a second.
  EXPECT_NEAR(static_cast<double>(captions), static_cast<double>(end - start) / 1000,
              captions / 50.0);
}

}  // namespace
