#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string join(std::vector<const char*> args) {
  args.insert(args.begin(), "glidrax");
  return platformcli::joinArguments(static_cast<int>(args.size()), args.data());
}

TEST(JoinArguments, JoinsEverythingAfterTheProgramNameWithSingleBlanks) {
  EXPECT_EQ(join({}), "");
  EXPECT_EQ(join({"3"}), "3");
  EXPECT_EQ(join({"3", "5"}), "3 5");
  // Arguments are taken as they stand: blanks inside, empty ones and quotes.
  EXPECT_EQ(join({"a b", "", "\"3\""}), "a b  \"3\"");
  EXPECT_EQ(platformcli::joinArguments(0, nullptr), "");
}

}  // namespace
