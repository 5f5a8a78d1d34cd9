// Loading the shipped levels and ship model over and over in one process:
// every load gives the same records and memory stays flat.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <utility>

#include "content/level_files.h"
#include "sim/game_session.h"
#include "sim/load_level.h"
#include "tests/support/same_content.h"
#include "tests/support/shipped_data_copy.h"

#if defined(__SANITIZE_ADDRESS__)
#define GLIDRAX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLIDRAX_ASAN 1
#endif
#endif

namespace {

std::int64_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

std::int64_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

TEST(LoadSoak, TenThousandLoadsGiveTheSameContentAndKeepMemoryFlat) {
  const ShippedDataCopy data(GLIDRAX_DATA);
  ASSERT_GE(data.lastLevel(), 1);
  constexpr int kLoads = 10000;

  GameSession session;
  std::map<std::int32_t, std::pair<Level, ShipModel>> firstLoad;
  std::int64_t rssAfter10 = 0, heapAfter10 = 0;
  for (int i = 0; i < kLoads; ++i) {
    // Every shipped level in turn, so each load replaces records of another size.
    session.levelNumber = 1 + i % data.lastLevel();
    const LoadResult result = loadLevel(session);
    ASSERT_TRUE(result.ok()) << "load " << i << ": " << result.message;
    const auto [first, inserted] =
        firstLoad.try_emplace(session.levelNumber, session.level, session.ship);
    if (!inserted) {
      ASSERT_TRUE(sameLevel(session.level, first->second.first)) << "load " << i;
      ASSERT_TRUE(sameShip(session.ship, first->second.second)) << "load " << i;
    }
    if (i + 1 == 10) {
      rssAfter10 = residentBytes();
      heapAfter10 = heapInUse();
    }
  }
  const std::int64_t rssGrowth = residentBytes() - rssAfter10;
  const std::int64_t heapGrowth = heapInUse() - heapAfter10;
  std::printf(
      "resident after 10 loads: %lld KiB, after %d: %lld KiB; heap in use grew by %lld bytes\n",
      static_cast<long long>(rssAfter10 / 1024), kLoads,
      static_cast<long long>((rssAfter10 + rssGrowth) / 1024), static_cast<long long>(heapGrowth));
#ifndef GLIDRAX_ASAN
  // ASan keeps freed blocks in quarantine, so there only its leak check counts.
  EXPECT_LT(rssGrowth, 4 << 20);
  EXPECT_LT(heapGrowth, 64 << 10);
#endif
}

}  // namespace
