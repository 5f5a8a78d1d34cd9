// Seeded levels for testing the route finder and the pilots: the same seed
// gives the same level file on every machine.
#pragma once

#include <cstdint>
#include <string>

enum class LevelShape {
  Corridors,  // a serpentine of bands, each open at the far end of the last
  Chambers,   // a row of chambers, each door at its own height
  Maze,       // a grid maze with one way through
};

// The text of a level file (scale 100) inside the view, its start in the
// first part and its gate in the last. Odd seeds turn the whole level by an
// angle, shrunk to stay inside the view.
std::string generateLevel(LevelShape shape, std::uint32_t seed);

// A maze of side x side cells in the same box, each wall cut into `pieces`
// walls in a line, as a designer who draws short walls makes them: side 12
// in 8 pieces has 1000 walls.
std::string generateMaze(int side, int pieces, std::uint32_t seed);

// A zigzag of three bands `width` level units high (scale 100), entered at
// alternate ends, with the start in the bottom band and the gate across the
// top one; the seed shifts the bands a little. `handRoute` is the "# route:"
// line a designer would write for it: down the middle of each band.
struct GradedLevel {
  std::string text;
  std::string handRoute;
};
GradedLevel generateGradedLevel(double width, std::uint32_t seed);
