// A scratch folder holding copies of the shipped level and ship model files,
// made the current folder for as long as the object lives: the game reads
// its files by bare name.
#pragma once

#include <cstdint>
#include <filesystem>

#include "tests/support/scratch_folder.h"
#include "tests/support/shipped_levels.h"

class ShippedDataCopy {
 public:
  explicit ShippedDataCopy(const std::filesystem::path& data)
      : lastLevel_(static_cast<std::int32_t>(shippedLevels(data).size())) {
    folder_.copyFilesFrom(data);
  }

  // The highest N such that levels 1 to N are all there.
  std::int32_t lastLevel() const { return lastLevel_; }

 private:
  ScratchFolder folder_;
  std::int32_t lastLevel_ = 0;
};
