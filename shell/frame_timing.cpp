/*
 * Pacing and frame-rate arithmetic on 32-bit ticks that may wrap: both the sleep test and the
 * measuring window take their elapsed time from tickDifference.
 */
#include "shell/frame_timing.h"

#include <cstdio>

std::int32_t tickDifference(std::uint32_t later, std::uint32_t earlier) {
  // Unsigned subtraction wraps modulo 2^32; the conversion to a signed type
  // is modular as well.
  return static_cast<std::int32_t>(later - earlier);
}

bool needsPacingSleep(std::uint32_t now, std::uint32_t lastTick) {
  return tickDifference(now, lastTick) < kPacingMs;
}

bool closeFpsWindow(FrameClock& clock, std::uint32_t now, char* caption, std::size_t size) {
  const std::int32_t elapsed = tickDifference(now, clock.fpsWindowStart);
  if (elapsed <= kFpsWindowMs) return false;
  // 45 frames over 1500 ms give 30.00. The check above keeps elapsed over kFpsWindowMs, so the
  // divisor is never zero.
  const double fps = static_cast<double>(clock.frames) / elapsed * 1000;
  clock.fpsWindowStart += static_cast<std::uint32_t>(elapsed);
  std::snprintf(caption, size, GLIDRAX_GAME_TITLE " FPS:%.2lf", fps);
  clock.frames = 0;
  return true;
}
