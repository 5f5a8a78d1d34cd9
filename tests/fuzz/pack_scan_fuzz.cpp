// The levels of a pack, as check DIR and rate --campaign read them, on a
// folder made from any bytes: each pair of bytes makes one entry, a level
// file, a folder or a loop of symbolic links of a level's name, or a name
// the game never asks for. The scan must agree with the game: the levels
// from 1 up to the first number with nothing of its name, an error at the
// first name that cannot be told apart from missing, and every numbered
// file past the gap named as never played.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "content/level_files.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/support/scratch_folder.h"
#include "tools/pack_levels.h"

namespace fs = std::filesystem;

namespace {

enum class Entry { File, Folder, Loop };

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ScratchFolder scratch;
  fs::create_directory("pack");
  std::map<std::int32_t, Entry> made;  // by level number
  for (std::size_t i = 0; i + 1 < size && i < 64; i += 2) {
    const auto n = static_cast<std::int32_t>(static_cast<std::int8_t>(data[i]) % 24);
    const int kind = data[i + 1] % 5;
    const std::string name = kind == 3   ? "level0" + std::to_string(n) + ".level"
                             : kind == 4 ? "Level" + std::to_string(n) + ".level"
                                         : levelFileName(n);
    const fs::path path = fs::path("pack") / name;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec))) continue;
    if (kind == 1) {
      fs::create_directory(path);
    } else if (kind == 2) {
      fs::create_symlink(name, path);  // a link to itself
    } else {
      std::ofstream(path) << "1\n";
    }
    if (kind <= 2) made[n] = kind == 0 ? Entry::File : kind == 1 ? Entry::Folder : Entry::Loop;
  }

  PackLevels pack;
  std::string error;
  const bool read = packLevels("pack", pack, error);
  std::int32_t n = 1;
  while (made.count(n) != 0 && made[n] != Entry::Loop) ++n;
  if (made.count(n) != 0) {  // a loop where the scan must stop with an error
    FUZZ_CHECK(!read);
    FUZZ_CHECK(error.rfind("pack/" + levelFileName(n) + ": ", 0) == 0);
    FUZZ_CHECK(error.find('\n') == std::string::npos);
    return 0;
  }
  FUZZ_CHECK(read);
  FUZZ_CHECK(pack.missing == n);
  FUZZ_CHECK(pack.paths.size() == static_cast<std::size_t>(n - 1));
  for (std::size_t i = 0; i < pack.paths.size(); ++i)
    FUZZ_CHECK(pack.paths[i] == "pack/" + levelFileName(static_cast<std::int32_t>(i + 1)));
  std::size_t past = 0;
  for (const auto& [number, entry] : made) past += number > n;
  FUZZ_CHECK(pack.unplayed.size() == past);
  for (std::size_t i = 0; i < pack.unplayed.size(); ++i) {
    const int number = levelNumberOf(pack.unplayed[i]);
    FUZZ_CHECK(number > n && made.count(number) != 0);
    if (i > 0) FUZZ_CHECK(number > levelNumberOf(pack.unplayed[i - 1]));
  }
  return 0;
}
