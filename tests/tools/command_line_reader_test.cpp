// The command-line reader against declarations of every kind of option: what
// each fills in, what it refuses, what --help says, and which command runs.
#include "tools/command_line_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Where the options put what they read. The starting values double as the defaults that help can
// show: count's 7 appears there as "=7" and word's "one" as "{one,two}=one".
struct Given {
  std::string level, word = "one";
  int count = 7;
  std::int64_t ms = 0;
  unsigned threads = 0;
  double speed = 1;
  std::vector<double> place;
  bool flag = false;
};

// A tool of two commands: "go", with one option of each kind, and "pass",
// which reads nothing after its name.
struct TwoCommands {
  Given given;
  int wentCount = 0, passedCount = 0;
  ToolDeclaration tool{"tool", "a tool of two commands"};

  // The options are tied to the members of given and the chosen callbacks capture this, so an
  // object must stay where it was built: a copy's callbacks would still count in the first one.
  TwoCommands() {
    CommandDeclaration go{"go", "fill in every kind of option"};
    go.option("level", given.level, "the level").required();
    go.option("--word", given.word, "a word").check(OneOf{{"one", "two"}}).showDefault();
    go.option("--count", given.count, "a count").showDefault().check(NumberRange{1, 10});
    // Both bounds are spelled as 64-bit numbers because 5000000000 does not fit in a 32-bit int.
    go.option("--ms", given.ms, "a time")
        .check(NumberRange{std::int64_t{0}, std::int64_t{5000000000}});
    go.option("--threads", given.threads, "threads").check(NumberRange{0, 8});
    // The finite check stands before the range: "nan" and "1e400" are expected to be refused as
    // not finite, not as out of range.
    go.option("--speed", given.speed, "a speed").check(finiteNumber()).check(NumberRange{0.5, 2.0});
    // Exactly three numbers split at commas: "1,2" is refused for its count, "1,x,3" for its
    // second part.
    go.option("--place", given.place, "a place").list(',', 3, "X,Y,Z").check(finiteNumber());
    go.option("--flag", given.flag, "a flag");
    go.footer = "the footer of go\n";
    go.chosen = [this] { ++wentCount; };
    CommandDeclaration pass{"pass", "read nothing more"};
    pass.readsNothingMore = true;
    pass.chosen = [this] { ++passedCount; };
    tool.commands = {go, pass};
  }

  // Takes the words by value because argv needs writable characters that live through the call.
  // The program name goes in before the pointers are taken, since inserting later could move the
  // strings and leave the pointers dangling.
  CommandLineRead read(std::vector<std::string> words, std::string* help = nullptr) {
    words.insert(words.begin(), "tool");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    std::ostringstream out;
    const CommandLineRead read =
        readCommandLine(tool, static_cast<int>(argv.size()), argv.data(), out);
    if (help) *help = out.str();
    return read;
  }
};

TEST(CommandLine, FillsInEveryKindOfOptionAndRunsOnlyTheChosenCommand) {
  TwoCommands line;
  // Several values sit on a limit that must still be accepted: 10 for count, 8 for threads, 0.5
  // for speed. 4000000000 is too large for a signed 32-bit int, so it also shows that ms is read
  // at full width.
  const CommandLineRead read =
      line.read({"go", "/root/level", "--word", "two", "--count", "10", "--ms", "4000000000",
                 "--threads", "8", "--speed", "0.5", "--place", "1,-2.5,3e2", "--flag"});
  ASSERT_EQ(read.outcome, CommandLineRead::Outcome::Chosen) << read.error;
  // "/" starts a file name, not an option, on every system.
  EXPECT_EQ(line.given.level, "/root/level");
  EXPECT_EQ(line.given.word, "two");
  EXPECT_EQ(line.given.count, 10);
  EXPECT_EQ(line.given.ms, 4000000000);
  EXPECT_EQ(line.given.threads, 8u);
  // Exact comparison holds here because 0.5, like -2.5 and 300 below, has an exact binary form.
  EXPECT_EQ(line.given.speed, 0.5);
  EXPECT_EQ(line.given.place, (std::vector<double>{1, -2.5, 300}));
  EXPECT_TRUE(line.given.flag);
  EXPECT_EQ(line.wentCount, 1);
  EXPECT_EQ(line.passedCount, 0);
}

// Numbers just past a bound show where it lies: 0 and 11 around 1 to 10, 9 above 8, 5000000001
// above 5000000000. "1e400" is too large for a double.
TEST(CommandLine, RefusesWhatTheDeclarationsDoNotAllowAndRunsNothing) {
  // Each: the words after "go LEVEL", and what the refusal names.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--word", "three"}, "three"},
      {{"--count", "0"}, "--count"},
      {{"--count", "11"}, "--count"},
      {{"--ms", "5000000001"}, "--ms"},
      {{"--threads", "9"}, "--threads"},
      {{"--speed", "nan"}, "expected a finite number"},
      {{"--speed", "1e400"}, "expected a finite number"},
      {{"--speed", "2.5"}, "--speed"},
      {{"--place", "1,2"}, "--place"},
      {{"--place", "1,x,3"}, "expected a number"},
      {{"--unknown"}, "--unknown"},
      {{"--flag=maybe"}, "maybe"},
  };
  // Each case gets a fresh object, so neither a value nor a count left by one case can hide a
  // fault in the next.
  for (const auto& [words, named] : cases) {
    TwoCommands line;
    std::vector<std::string> all = {"go", "level"};
    all.insert(all.end(), words.begin(), words.end());
    const CommandLineRead read = line.read(all);
    EXPECT_EQ(read.outcome, CommandLineRead::Outcome::Refused) << words.front();
    EXPECT_NE(read.error.find(named), std::string::npos) << words.front() << ": " << read.error;
    EXPECT_EQ(line.wentCount, 0) << words.front();
  }
  TwoCommands line;
  EXPECT_EQ(line.read({"go"}).outcome, CommandLineRead::Outcome::Refused);  // no level
  EXPECT_EQ(line.read({}).outcome, CommandLineRead::Outcome::Refused);      // no command
}

// The required level is left out on purpose: asking for help must win over the complaint about a
// missing option, and must not run the command.
TEST(CommandLine, HelpShowsTheDeclaredWordsDefaultsAndFooter) {
  TwoCommands line;
  std::string help;
  const CommandLineRead read = line.read({"go", "--help"}, &help);
  EXPECT_EQ(read.outcome, CommandLineRead::Outcome::Helped);
  EXPECT_EQ(read.exitCode, 0);
  EXPECT_EQ(line.wentCount, 0);
  for (const char* shown : {"fill in every kind of option", "the level", "{one,two}=one", "=7",
                            "X,Y,Z", "NUMBER", "a flag", "the footer of go"})
    EXPECT_NE(help.find(shown), std::string::npos) << shown << " in\n" << help;
  // Both ms and threads start at 0 without asking for showDefault, so no bracketed range may be
  // followed by "=0".
  EXPECT_EQ(help.find("]=0"), std::string::npos) << "--ms shows no default:\n" << help;
}

// None of these words is declared anywhere; go would refuse "--whatever", but pass must run
// without looking at them.
TEST(CommandLine, ACommandThatReadsNothingMoreTakesAnyWords) {
  TwoCommands line;
  const CommandLineRead read = line.read({"pass", "--whatever", "-x", "level"});
  EXPECT_EQ(read.outcome, CommandLineRead::Outcome::Chosen) << read.error;
  EXPECT_EQ(line.passedCount, 1);
  EXPECT_EQ(line.wentCount, 0);
}

}  // namespace
