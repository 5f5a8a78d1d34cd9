// The shipped levels, found one way for every test and benchmark: level1.level,
// level2.level, ... in the data folder, up to the first number missing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/level_files.h"
#include "sim/view_geometry.h"

// The margin every wall end and gate end keeps inside the edge of the view,
// world units: it keeps the wall tubes and the gate markers wholly in the
// picture.
inline constexpr double kTubeMargin = 0.06;
// The half-width of the square the shipped and the generated levels keep to.
inline constexpr double kLevelHalfWidth = kViewHalfWidth - kTubeMargin;

// The numbers 1 to N of the levels in `data`, N the last before a gap.
inline std::vector<int> shippedLevels(const std::filesystem::path& data) {
  std::vector<int> levels;
  for (int n = 1; std::filesystem::exists(data / levelFileName(n)); ++n) levels.push_back(n);
  return levels;
}

// The proof flight shipped beside level `n` of `data`.
inline std::filesystem::path shippedFlight(const std::filesystem::path& data, int n) {
  return data / "flights" / ("level" + std::to_string(n) + ".flight");
}
