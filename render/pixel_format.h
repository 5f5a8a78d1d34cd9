// The pixel format the game asks for on its window: double-buffered RGBA
// with a depth buffer. No sizes are named and PFD_DEPTH_DONTCARE is absent,
// so any format with a depth buffer serves. The platform's tests ask with
// the very same request.
#pragma once

#include "platform/platform.h"

inline PIXELFORMATDESCRIPTOR gamePixelFormatRequest() {
  PIXELFORMATDESCRIPTOR descriptor{};
  descriptor.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  descriptor.nVersion = 1;
  descriptor.dwFlags =
      PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_GENERIC_ACCELERATED;
  descriptor.iPixelType = PFD_TYPE_RGBA;
  descriptor.iLayerType = PFD_MAIN_PLANE;
  return descriptor;
}
