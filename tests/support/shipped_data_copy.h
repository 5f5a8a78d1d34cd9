// A scratch folder holding copies of the shipped level and ship model files,
// made the current folder for as long as the object lives: the game reads
// its files by bare name.
#pragma once

#include <cstdint>
#include <filesystem>

#include "content/level_files.h"
#include "tests/support/scratch_folder.h"

class ShippedDataCopy {
 public:
  explicit ShippedDataCopy(const std::filesystem::path& data) {
    folder_.copyFilesFrom(data);
    while (std::filesystem::exists(levelFileName(lastLevel_ + 1))) ++lastLevel_;
  }

  // The highest N such that levels 1 to N are all there.
  std::int32_t lastLevel() const { return lastLevel_; }

 private:
  ScratchFolder folder_;
  std::int32_t lastLevel_ = 0;
};
