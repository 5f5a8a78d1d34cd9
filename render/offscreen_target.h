// A GL picture with no window on the screen, for the level tool: the
// system's off-screen context (offscreen_context.h) with a framebuffer
// object of the game window's size bound, so the game's own drawing code
// lands in it. The same on every system; only the context differs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OffscreenContext;

class OffscreenTarget {
 public:
  OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;
  ~OffscreenTarget();

  // Makes the context current with a width x height colour and depth buffer
  // bound and the viewport over all of it, as a new window's context has it.
  // Answers an empty string, or what failed.
  std::string open(int width, int height);

  // The picture drawn so far as 8-bit RGB, rows from the top down.
  std::vector<std::uint8_t> readRgb() const;

 private:
  std::unique_ptr<OffscreenContext> context_;
  unsigned framebuffer_ = 0;
  unsigned renderbuffers_[2] = {};
  int width_ = 0, height_ = 0;
};
