// What the game's first frame shows: about 1.11 world units on each side of
// the origin, in a 700-pixel-wide window.
#pragma once

inline constexpr double kViewHalfWidth = 1.11;
inline constexpr double kPixelWidth = 2 * kViewHalfWidth / 700;

// NaN counts as outside.
inline bool inView(double x, double y) {
  return x >= -kViewHalfWidth && x <= kViewHalfWidth && y >= -kViewHalfWidth && y <= kViewHalfWidth;
}
