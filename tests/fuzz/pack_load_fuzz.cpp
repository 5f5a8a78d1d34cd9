// A level pack as the browser page plays one: the files the player gave
// (a ship model and levels 1 to 3, cut from any bytes at 0xff bytes) in a
// folder, loaded level after level as the game does at each gate, until one
// is missing or refused. Every answer is one line naming its file; a
// refused load leaves the session as it was; the pack ends only at a level
// that is not there.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "sim/game_session.h"
#include "sim/load_level.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/support/same_content.h"
#include "tests/support/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> files(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0xff && files.size() < 4) {
      files.emplace_back();
    } else {
      files.back() += static_cast<char>(data[i]);
    }
  }
  const ScratchFolder scratch;
  std::ofstream("ship.model", std::ios::binary) << files[0];
  for (std::size_t n = 1; n < files.size(); ++n)
    std::ofstream(levelFileName(static_cast<std::int32_t>(n)), std::ios::binary) << files[n];

  GameSession session;
  for (session.levelNumber = 1;; ++session.levelNumber) {
    const GameSession before = session;
    const LoadResult result = loadLevel(session);
    if (result.ok()) {
      FUZZ_CHECK(result.message.empty());
      FUZZ_CHECK(session.levelNumber < static_cast<std::int32_t>(files.size()));
      continue;
    }
    FUZZ_CHECK(sameLevel(session.level, before.level) && sameShip(session.ship, before.ship));
    FUZZ_CHECK(result.message.find_first_of("\n\r") == std::string::npos);
    const std::string level = levelFileName(session.levelNumber);
    if (result.status == LoadStatus::LevelMissing) {
      FUZZ_CHECK(session.levelNumber == static_cast<std::int32_t>(files.size()));
      FUZZ_CHECK(result.message.rfind(level + ": no such file", 0) == 0);
    } else {
      FUZZ_CHECK(result.message.rfind(level + ":", 0) == 0 ||
                 result.message.rfind("ship.model:", 0) == 0);
    }
    break;
  }
  return 0;
}
