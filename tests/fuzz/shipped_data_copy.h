// A scratch folder holding copies of the shipped level and ship model files,
// made the current folder for as long as the object lives: the game reads
// its files by bare name.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/level_files.h"

class ShippedDataCopy {
 public:
  explicit ShippedDataCopy(const std::filesystem::path& data)
      : previous_(std::filesystem::current_path()) {
    std::string folder = (std::filesystem::temp_directory_path() / "glidrax-data-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) std::abort();
    folder_ = folder;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
      if (entry.is_regular_file()) {
        std::filesystem::copy_file(entry.path(), folder_ / entry.path().filename());
      }
    }
    std::filesystem::current_path(folder_);
    while (std::filesystem::exists(levelFileName(lastLevel_ + 1))) ++lastLevel_;
  }
  ~ShippedDataCopy() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(folder_, ignored);
  }
  ShippedDataCopy(const ShippedDataCopy&) = delete;
  ShippedDataCopy& operator=(const ShippedDataCopy&) = delete;

  // The highest N such that levels 1 to N are all there.
  std::int32_t lastLevel() const { return lastLevel_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
  std::int32_t lastLevel_ = 0;
};
