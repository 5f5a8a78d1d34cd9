// The view the game draws, in one place: a frustum multiplied onto the
// model-view matrix, the level's plane three units in front of the eye, in a
// square window. The drawing, the shell, the level tool, the benchmarks and
// the tests all take their figures from here (the Python tests read them from
// this file).
#pragma once

inline constexpr double kFrustumHalfWidth = 0.37;  // at the near plane, either side
inline constexpr double kFrustumNear = 1;
inline constexpr double kFrustumFar = 5;
inline constexpr double kViewDistance = 3;  // from the eye to the level's plane
inline constexpr int kWindowSize = 700;     // the window's width and height, pixels

// How far the level's plane shows on each side of the origin, world units:
// the frustum's half-width carried out to the plane (0.37 x 3 = 1.11).
inline constexpr double kViewHalfWidth = kFrustumHalfWidth * kViewDistance / kFrustumNear;
// One pixel of the window on the level's plane, world units.
inline constexpr double kPixelWidth = 2 * kViewHalfWidth / kWindowSize;
