// Files whose counts the text can hold but the memory at hand cannot: the
// load fails with its one-line message and changes nothing, never an abort
// through std::bad_alloc. Each case runs in a child process whose address
// space is capped a little above what it already uses.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "content/level_files.h"
#include "sim/game_session.h"
#include "sim/load_level.h"
#include "tests/support/scratch_folder.h"

#if defined(__SANITIZE_ADDRESS__)
#define GLIDRAX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLIDRAX_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

constexpr std::size_t kMb = 1024 * 1024;

// AddressSanitizer reserves terabytes of address space for its shadow and
// reports a failed allocation itself: a capped address space tells nothing.
bool addressSpaceCanBeCapped() {
#ifdef GLIDRAX_ADDRESS_SANITIZER
  return false;
#else
  return true;
#endif
}

// Lets the process map only `headroom` bytes more than it has mapped now.
void capAddressSpace(std::size_t headroom) {
  std::size_t pages = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%zu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  if (pages == 0) std::_Exit(3);
  const rlim_t limit = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + headroom;
  const rlimit cap{limit, limit};
  if (setrlimit(RLIMIT_AS, &cap) != 0) std::_Exit(4);
}

// The message on standard error; exit code 0 when the load failed and left
// what it was given as it was.
[[noreturn]] void report(const LoadResult& result, bool unchanged) {
  std::fprintf(stderr, "%s\n", result.message.c_str());
  std::fflush(stderr);
  std::_Exit(result.status == LoadStatus::Failed && unchanged ? 0 : 1);
}

// `count` then blanks enough for the reader to believe it.
std::string countThenBlanks(const std::string& head, std::size_t count, std::size_t bytesEach) {
  return head + std::to_string(count) + "\n" + std::string(count * bytesEach, ' ');
}

// Every count needs 128 MB of records, with only 64 MB to spare.
constexpr std::size_t kHeadroom = 64 * kMb;

TEST(TooLarge, ACountBeyondTheMemoryFailsItsLoad) {
  if (!addressSpaceCanBeCapped()) GTEST_SKIP() << "address space is not capped under ASan";
  const std::string level = countThenBlanks("1\n0 0\n", 4'000'000, 8);
  EXPECT_EXIT(
      {
        Level kept;
        kept.scale = 7;
        capAddressSpace(kHeadroom);
        const LoadResult r = readLevel("big.level", level, kept);
        report(r, kept.scale == 7 && kept.walls.empty());
      },
      testing::ExitedWithCode(0), "^big\\.level:3: too large to load \\(4000000 walls\\)\n$");

  const std::string cones = "main 1 1 1 1 1 1 1 1\nside 1 1 1 1 1 1 1 1\nhull\n";
  struct ShipCase {
    std::string text;
    const char* message;
  };
  const ShipCase ships[] = {
      {countThenBlanks("1\n", 1'000'000, 38),
       "^big\\.model:2: too large to load \\(1000000 faces\\)\n$"},
      {countThenBlanks("1\n0\n" + cones, 8'000'000, 4),
       "^big\\.model:6: too large to load \\(8000000 hull points\\)\n$"},
  };
  for (const ShipCase& c : ships) {
    SCOPED_TRACE(c.message);
    EXPECT_EXIT(
        {
          ShipModel kept;
          kept.mainFlame.length = 7;
          capAddressSpace(kHeadroom);
          const LoadResult r = readShipModel("big.model", c.text, 1, kept);
          report(r, kept.mainFlame.length == 7 && kept.faces.empty() && kept.hullPoints.empty());
        },
        testing::ExitedWithCode(0), c.message);
  }
}

TEST(TooLarge, AFileBeyondTheMemoryFailsItsLoadAndLeavesTheSession) {
  if (!addressSpaceCanBeCapped()) GTEST_SKIP() << "address space is not capped under ASan";
  ScratchFolder folder;
  std::ofstream("level1.level") << countThenBlanks("1\n0 0\n", 5'000'000, 8);
  std::ofstream("ship.model") << "1 0 main 1 1 1 1 1 1 1 1 side 1 1 1 1 1 1 1 1 hull 0";
  EXPECT_EXIT(
      {
        GameSession s;
        s.levelNumber = 1;
        s.level.scale = 7;
        s.ship.mainFlame.length = 7;
        capAddressSpace(16 * kMb);  // less than the file's 40 MB
        const LoadResult r = loadLevel(s);
        report(r, s.level.scale == 7 && s.ship.mainFlame.length == 7);
      },
      testing::ExitedWithCode(0), "^level1\\.level: too large to load into memory\n$");
}

}  // namespace
