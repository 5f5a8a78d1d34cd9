// A thin line over a finished frame, in a colour the scene never uses, to
// show where a flight goes. Drawn after the game's frame, never inside it.
#pragma once

#include <vector>

struct PathPoint {
  double x = 0, y = 0;  // world units, in the plane of the level
};
using PathStrip = std::vector<PathPoint>;

// Magenta line strips in the plane z = 0, unlit and over everything, under
// the frame's view (call it between drawFrame and finishFrame). Leaves the
// GL state as it found it.
void drawPathOverlay(const std::vector<PathStrip>& strips);
