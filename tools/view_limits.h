// Whether a point lies in what the game's first frame shows.
#pragma once

#include "sim/view_geometry.h"

// NaN counts as outside.
inline bool inView(double x, double y) {
  return x >= -kViewHalfWidth && x <= kViewHalfWidth && y >= -kViewHalfWidth && y <= kViewHalfWidth;
}
