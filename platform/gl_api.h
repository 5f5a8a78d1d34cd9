// The OpenGL 1.1 and GLU declarations. On Windows the system's GL headers
// need <windows.h> (WINGDIAPI, APIENTRY) before them; elsewhere they stand
// alone. A browser has WebGL only: the web build's own subset stands in
// (GLIDRAX_WEB_GL picks it in a native build too, for its tests).
#pragma once

#if defined(__EMSCRIPTEN__) || defined(GLIDRAX_WEB_GL)
#include "platform/web/gl11.h"
#else
#ifdef _WIN32
#include "platform/platform.h"
#endif
// clang-format off
#include <GL/gl.h>
#include <GL/glu.h>
// clang-format on
#endif
