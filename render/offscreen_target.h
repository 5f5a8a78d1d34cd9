// A GL picture with no window and no X server: a compatibility context on
// Mesa's surfaceless EGL platform, drawing into a framebuffer object of the
// game window's size. glvnd hands every GL call, GLU's included, to the
// context current on the thread, so the game's own drawing code lands here.
#pragma once

#include <EGL/egl.h>

#include <cstdint>
#include <string>
#include <vector>

class OffscreenTarget {
 public:
  OffscreenTarget() = default;
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;
  ~OffscreenTarget();

  // Makes the context current with a width x height colour and depth buffer
  // bound and the viewport over all of it, as a new window's context has it.
  // Answers an empty string, or what failed.
  std::string open(int width, int height);

  // The picture drawn so far as 8-bit RGB, rows from the top down, into
  // `rgb`, which is resized to fit (a caller drawing many frames reuses it).
  void readRgb(std::vector<std::uint8_t>& rgb) const;

 private:
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  unsigned framebuffer_ = 0;
  unsigned renderbuffers_[2] = {};
  int width_ = 0, height_ = 0;
};
