#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

TEST(TickCount, CountsMillisecondsAcrossASleep) {
  const DWORD before = GetTickCount();
  Sleep(30);
  // Differences are taken modulo 2^32, as the game takes them.
  const DWORD elapsed = GetTickCount() - before;
  EXPECT_GE(elapsed, 30u);
  EXPECT_LT(elapsed, 10000u);  // milliseconds, not a finer unit
}

}  // namespace
