// The off-screen renderer under limits: how many drawing threads a memory
// limit holds, and the watchdog that ends a read that never returns.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "render/renderer_threads.h"
#include "render/stall_watchdog.h"

TEST(RendererThreads, FollowTheMemoryLimit) {
  struct Row {
    std::uint64_t limit;
    unsigned cores;
    bool fits;
    int threads;
  };
  const Row rows[] = {
      {0, 16, true, -1},                    // no limit: the renderer's own choice
      {200 * kMiB, 16, false, 0},           // below what it needs at all
      {kRendererLeastMemory, 16, true, 0},  // enough only for the calling thread
      {kRendererThreadsFrom, 16, true, 0},  //
      {kRendererThreadsFrom + kMemoryPerRendererThread, 16, true, 1},
      {4096 * kMiB, 16, true, 12},           // a thread per 256 MiB past 1 GiB
      {4096 * kMiB, 4, true, 4},             // never more than the cores
      {std::uint64_t{1} << 50, 0, true, 1},  // cores unknown: one
  };
  for (const Row& row : rows) {
    const RendererThreads got = rendererThreadsFor(row.limit, row.cores);
    EXPECT_EQ(got.fits, row.fits) << row.limit / kMiB << " MiB";
    EXPECT_EQ(got.threads, row.threads) << row.limit / kMiB << " MiB, " << row.cores << " cores";
  }
}

namespace {
std::atomic<bool> stallSeen{false};
void noteStall() { stallSeen = true; }
void endStall() { std::_Exit(7); }
}  // namespace

TEST(StallWatchdog, EndsAReadThatNeverReturns) {
  EXPECT_EXIT(
      {
        StallWatchdog watchdog(std::chrono::milliseconds(50), endStall);
        ArmedWatchdog armed(&watchdog);
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
      },
      testing::ExitedWithCode(7), "");
}

TEST(StallWatchdog, LeavesReadsThatReturn) {
  {
    StallWatchdog watchdog(std::chrono::seconds(30), noteStall);
    for (int i = 0; i < 1000; ++i) ArmedWatchdog armed(&watchdog);
  }  // stopped and joined here, long before its bound
  EXPECT_FALSE(stallSeen);
}
