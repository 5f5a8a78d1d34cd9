/*
 * Checks how firstLevelNumber reads a level from argument text: leading whitespace and one sign
 * are accepted, reading stops at the first non-digit, and values beyond 32 bits clamp to the
 * nearest limit. Zero or no number gives level 1, while negative numbers are kept.
 */
#include "shell/level_argument.h"

#include <gtest/gtest.h>

namespace {

struct ArgumentCase {
  const char* text;
  std::int32_t level;
};

// "0x10" reads as 0 and stops at the x, so it ends up as level 1 like "0".
TEST(FirstLevelNumber, FollowsTheLeadingDecimalInteger) {
  const ArgumentCase cases[] = {
      {"", 1},
      {"3", 3},
      {"3 5", 3},
      {"2x", 2},
      {"007", 7},
      {"+4", 4},
      {"-1", -1},
      {"0", 1},
      {"-0", 1},
      {"abc", 1},
      {"0x10", 1},
      {"- 5", 1},
      {"\"3\"", 1},
      {" \t\n\v\f\r12", 12},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"99999999999999999999999999", 2147483647},
      {"-2147483648", -2147483648},
      {"-2147483649", -2147483648},
      {"-99999999999999999999999999", -2147483648},
      {"++4", 1},
  };
  for (const ArgumentCase& c : cases) {
    EXPECT_EQ(firstLevelNumber(c.text), c.level) << "argument text \"" << c.text << "\"";
  }
}

TEST(FirstLevelNumber, NoArgumentTextAtAllIsLevelOne) { EXPECT_EQ(firstLevelNumber(nullptr), 1); }

}  // namespace
