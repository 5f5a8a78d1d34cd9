// The one drawing target of the run, for the GL frame itself (and the tests'
// stand-in for it); the rest of the game goes through gl_frame.h.
#pragma once

#include "platform/platform.h"

struct RenderTarget {
  HDC windowDc = nullptr;     // the whole window's device context
  HGLRC glContext = nullptr;  // never deleted: it lasts until the process ends
};

extern RenderTarget renderTarget;
