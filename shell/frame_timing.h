// The arithmetic of frame pacing and of the frame-rate caption, kept apart
// from the platform so that it can be tested on its own.
#pragma once

#include <cstddef>
#include <cstdint>

struct FrameClock {
  std::uint32_t lastTick = 0;        // the tick the next frame's elapsed time counts from
  std::int32_t frames = 0;           // frames stepped in the current measuring window
  std::uint32_t fpsWindowStart = 0;  // start of the current measuring window
};

// A frame that comes sooner than this after the previous one sleeps this long.
inline constexpr std::int32_t kPacingMs = 10;
// The caption is refreshed once a measuring window is longer than this.
inline constexpr std::int32_t kFpsWindowMs = 1000;

// The window caption, kept a literal so that it joins the caption format.
#define GLIDRAX_GAME_TITLE "Glidrax GAME by Vesk Team v1.0"

// later - earlier modulo 2^32, read as a signed 32-bit value, so that a wrap
// of the tick counter between the two readings gives the small true difference.
std::int32_t tickDifference(std::uint32_t later, std::uint32_t earlier);

// Whether a frame read at tick `now` must sleep first.
bool needsPacingSleep(std::uint32_t now, std::uint32_t lastTick);

// At tick `now`: when the measuring window is longer than kFpsWindowMs,
// writes the frame rate into `caption`, starts the next window at `now` with
// no frames and answers true; otherwise changes nothing and answers false.
bool closeFpsWindow(FrameClock& clock, std::uint32_t now, char* caption, std::size_t size);
