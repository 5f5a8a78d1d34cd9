// The window classes, resource names and stock objects of the layers that
// stand in for the system (SDL2, the browser): RegisterClassA, LoadIconA,
// LoadCursorA and GetStockObject are defined once, in window_classes.cpp.
#pragma once

#include "platform/platform.h"

namespace windowclasses {

// Whether a name stands for a resource number rather than a string, as
// MAKEINTRESOURCE makes them.
bool isIntegerResource(LPCSTR name);

// The window procedure of a registered class (names ignore case), or null.
WNDPROC procedureOf(LPCSTR className);

// Whether a pixel-format request can be met by the window's one format:
// double-buffered RGBA drawn by OpenGL into the window, with a depth buffer.
bool windowFormatMeets(const PIXELFORMATDESCRIPTOR& request);

}  // namespace windowclasses
