// The shipped levels, found one way for every test and benchmark: level1.level,
// level2.level, ... in the data folder, up to the first number missing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/level_files.h"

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
