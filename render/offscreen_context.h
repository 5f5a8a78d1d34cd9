// The system's part of an off-screen picture: an OpenGL context current on
// this thread that draws nowhere on the screen. EGL on Mesa's surfaceless
// platform on Linux (offscreen_context_egl.cpp), a never-shown window's
// context through WGL on Windows (offscreen_context_wgl.cpp).
#pragma once

#include <memory>
#include <string>

class OffscreenContext {
 public:
  virtual ~OffscreenContext() = default;  // releases the context and what it drew into

  // A GL entry point newer than OpenGL 1.1, or null when the context has none.
  virtual void* procAddress(const char* name) const = 0;

  // Whether the context's own back buffer holds width x height pixels and
  // may stand in for a framebuffer object where the driver offers none.
  virtual bool hasBackBuffer(int width, int height) const = 0;
};

// A current context for a width x height picture, or null with `error`
// saying what this system could not give.
std::unique_ptr<OffscreenContext> openOffscreenContext(int width, int height, std::string& error);
