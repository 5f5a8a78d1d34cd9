// A GL picture with no window on the screen, for the level tool: the
// system's off-screen context (offscreen_context.h) with a framebuffer
// object of the game window's size bound, so the game's own drawing code
// lands in it. The same on every system; only the context differs.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/stall_watchdog.h"

class OffscreenContext;

// The longest a picture's read may take before the renderer is taken to be
// stuck: a frame takes well under a second even drawn on one thread.
inline constexpr std::chrono::seconds kLongestPictureRead{60};

class OffscreenTarget {
 public:
  OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;
  ~OffscreenTarget();

  // Makes the context current with a width x height colour and depth buffer
  // bound and the viewport over all of it, as a new window's context has it.
  // Answers an empty string, or what failed. `stalled` is called, on a
  // thread of its own, when a read of the picture waits longer than
  // kLongestPictureRead; it must end the process.
  std::string open(int width, int height, StallWatchdog::Stalled stalled);

  // The picture drawn so far as 8-bit RGB, rows from the top down, into
  // `rgb`, which is resized to fit (a caller drawing many frames reuses it).
  void readRgb(std::vector<std::uint8_t>& rgb) const;

 private:
  std::unique_ptr<StallWatchdog> watchdog_;
  std::unique_ptr<OffscreenContext> context_;
  unsigned framebuffer_ = 0;
  unsigned renderbuffers_[2] = {};
  int width_ = 0, height_ = 0;
};
