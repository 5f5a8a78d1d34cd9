// Arbitrary bytes as a level file. Whatever they hold, the reader answers
// without fault, a failure names the file and a line and leaves the level as
// it was, and a success does not depend on what the level held before.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/level_files.h"
#include "tests/fuzz/fuzz_checks.h"

namespace {

constexpr std::string_view kName = "level7.level";

// A level as an earlier load could have left it.
Level earlierLevel() {
  Level level;
  level.scale = 2.5;
  level.startX = -1.25;
  level.startY = 3.5;
  level.walls = {{1, 2, 3, 4}, {-5, 6, -7, 8}, {0.5, 0.5, 0.5, -0.5}};
  level.finish = {9, 10, 11, 12};
  return level;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const Level before = earlierLevel();
  Level level = before;
  const LoadResult result = readLevel(kName, text, level);
  checkReadResult(result, kName, text);

  if (!result.ok()) {
    FUZZ_CHECK(sameLevel(level, before));
  } else {
    // Every wall took text of its own: no count's worth of records was made
    // up beyond what the file holds.
    FUZZ_CHECK(level.walls.size() <= size / 4);
    Level fresh;
    const LoadResult again = readLevel(kName, text, fresh);
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(sameLevel(fresh, level));
  }

  // Carriage returns before line breaks and whatever follows a Ctrl-Z byte
  // change nothing.
  const std::string cooked = asTextMode(text);
  if (cooked.size() != text.size()) {
    Level other = before;
    const LoadResult cookedResult = readLevel(kName, cooked, other);
    FUZZ_CHECK(cookedResult.status == result.status);
    FUZZ_CHECK(sameLevel(other, level));
  }
  return 0;
}
