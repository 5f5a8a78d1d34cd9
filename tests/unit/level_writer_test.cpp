// The level text the studio saves: it reads back to the same numbers, bit
// for bit, in the format's own order; and the reader's two forms agree.
#include "content/level_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "content/level_files.h"
#include "tests/support/text_file.h"

namespace {

// Checks the level writer by round trips: a level becomes text through levelFileText,
// readLevelAsWritten parses that text, and expectSameLevel compares the two levels. The comparison
// works on bits because == would take 0 for -0. A writer and a reader that shared a wrong layout
// would still agree with each other, so one test also pins the exact text. The last test feeds one
// text to both readers and checks that a failed read leaves its level alone.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void expectSameLevel(const Level& a, const Level& b) {
  EXPECT_TRUE(sameBits(a.scale, b.scale));
  EXPECT_TRUE(sameBits(a.startX, b.startX));
  EXPECT_TRUE(sameBits(a.startY, b.startY));
  // The loop below indexes both lists by the first one's size, so unequal sizes must return here.
  ASSERT_EQ(a.walls.size(), b.walls.size());
  auto same = [](const Wall& v, const Wall& w) {
    return sameBits(v.x1, w.x1) && sameBits(v.y1, w.y1) && sameBits(v.x2, w.x2) &&
           sameBits(v.y2, w.y2);
  };
  for (std::size_t i = 0; i < a.walls.size(); ++i) EXPECT_TRUE(same(a.walls[i], b.walls[i])) << i;
  EXPECT_TRUE(same(a.finish, b.finish));
}

TEST(LevelWriter, EveryShippedLevelReadsBackTheSameAndItsTextIsKept) {
  for (int n = 1; n <= 14; ++n) {
    const std::string name = "level" + std::to_string(n) + ".level";
    const std::string text = readText(std::filesystem::path(GLIDRAX_DATA) / name);
    Level written, again;
    ASSERT_TRUE(readLevelAsWritten(name, text, written).ok()) << name;
    // Only the second save is compared with this one, so a shipped file may spell a number in
    // another way.
    const std::string saved = levelFileText(written);
    ASSERT_TRUE(readLevelAsWritten(name, saved, again).ok()) << saved;
    expectSameLevel(written, again);
    // Saved again, the text does not change: an open and a save move nothing.
    EXPECT_EQ(levelFileText(again), saved);
  }
}

TEST(LevelWriter, AwkwardNumbersReadBackBitForBit) {
  const double numbers[] = {0.1,
                            1.0 / 3,
                            -0.0,
                            1e-300,
                            4.9e-324,
                            1e21,
                            -123456789.123456789,
                            0.3 - 0.1,
                            2.5e-7,
                            std::numeric_limits<double>::max(),
                            100};
  for (double v : numbers) {
    Level level;
    // -0.0 == 0 holds, so that row gets a scale of 1; readLevel divides by the scale.
    level.scale = v == 0 ? 1 : v;
    level.startX = v;
    level.startY = -v;
    level.walls.push_back({v, v / 7, -v, v / 3});
    level.finish = {v, 0, 0, v};
    Level read;
    const std::string text = levelFileText(level);
    ASSERT_TRUE(readLevelAsWritten("t.level", text, read).ok()) << text;
    expectSameLevel(level, read);
  }
  EXPECT_EQ(numberText(0.1), "0.1");
  EXPECT_EQ(numberText(-0.0), "-0");
}

TEST(LevelWriter, TheFormatsOwnOrderWithNoWalls) {
  Level level;
  level.scale = 100;
  level.startX = 0;
  level.startY = -65;
  level.finish = {-45, 55, 45, 55};
  EXPECT_EQ(levelFileText(level), "100\n0 -65\n0\ngate\n-45 55 45 55\n");
}

TEST(LevelWriter, ReadLevelIsTheLevelAsWrittenDividedByItsScale) {
  const std::string text = "120\n-7 9\n1\n1 2 3 4\ngate\n-5 6 7 -8\n";
  Level world, written;
  ASSERT_TRUE(readLevel("t.level", text, world).ok());
  ASSERT_TRUE(readLevelAsWritten("t.level", text, written).ok());
  EXPECT_EQ(written.startX, -7);
  // The match is exact, so the reader must divide by 120; multiplying by a rounded 1/120 could
  // differ in the last bit.
  EXPECT_EQ(world.startX, -7 / 120.0);
  EXPECT_EQ(world.walls[0].y2, 4 / 120.0);
  EXPECT_EQ(world.finish.x1, -5 / 120.0);
  Level untouched;
  untouched.scale = 3;
  // The scale of 120 is good and comes before the bad "x", so the 3 survives only if nothing is
  // stored until the read succeeds.
  EXPECT_FALSE(readLevelAsWritten("t.level", "120\n-7 x\n", untouched).ok());
  EXPECT_EQ(untouched.scale, 3);
}

}  // namespace
