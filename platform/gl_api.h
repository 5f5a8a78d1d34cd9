// The OpenGL 1.1 and GLU declarations. On Windows the system's GL headers
// need <windows.h> (WINGDIAPI, APIENTRY) before them; elsewhere they stand alone.
#pragma once

#ifdef _WIN32
#include "platform/platform.h"
#endif
// clang-format off
#include <GL/gl.h>
#include <GL/glu.h>
// clang-format on
