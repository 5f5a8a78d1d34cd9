// The level studio's calls, natively: check's own lines with the wall or
// point each names, the rating put together from slices of trials as rate
// prints it, the level as written, and a flight to watch.
#include "tools/studio/studio_calls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pilot/level_rating.h"
#include "sim/game_session.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/text_file.h"
#include "tools/check/check_output.h"
#include "tools/check/check_run.h"
#include "tools/level_input.h"
#include "tools/rate/rate_report.h"
#include "tools/rate/rate_route.h"

namespace fs = std::filesystem;

// The seed crosses this C interface as text, so words that are not a number can reach it; the last
// test relies on that.
extern "C" const char* studio_rate_trials(const char* seed, int trials, int stepMs, int first,
                                          int last);

namespace {

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// line reads the file.
void writeText(const std::string& name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
}

// Read once, during static initialisation, before main starts any test.
const std::string kShip = readText(fs::path(GLIDRAX_DATA) / "ship.model");

std::string dataLevel(int n) {
  return readText(fs::path(GLIDRAX_DATA) / ("level" + std::to_string(n) + ".level"));
}

TEST(StudioCalls, FindingsAreChecksOwnLinesWithTheirWallOrPoint) {
  // A level's text holds its size, the start, the number of walls, the walls, then the gate's two
  // ends. Walls count from 1 in the JSON.
  struct Case {
    const char* what;
    std::string level;
    std::string wall, point;  // as the JSON gives them
  };
  // In the first case the second wall, 10 20 10 20, begins and ends at one point, hence wall 2. In
  // the last, the wall from -50 to 50 at height -65 runs through the start at 0 -65, so the
  // finding names both a wall and a point.
  const Case cases[] = {
      {"a wall of zero length", "100\n0 -65\n2\n-50 0 50 0\n10 20 10 20\ngate\n-45 55 45 55\n",
       "\"wall\": 2", "\"point\": null"},
      {"the start outside the view", "100\n500 -65\n0\ngate\n-45 55 45 55\n", "\"wall\": null",
       "\"point\": \"start\""},
      {"the gate's second end outside", "100\n0 -65\n0\ngate\n-45 55 450 55\n", "\"wall\": null",
       "\"point\": \"gate2\""},
      {"the start inside a wall", "100\n0 -65\n1\n-50 -65 50 -65\ngate\n-45 55 45 55\n",
       "\"wall\": 1", "\"point\": \"start\""},
  };
  for (const Case& c : cases) {
    ScratchFolder scratch;
    const std::string json = studio::findings(c.level, "level3.level", kShip);
    EXPECT_NE(json.find(c.wall), std::string::npos) << c.what << ": " << json;
    EXPECT_NE(json.find(c.point), std::string::npos) << c.what << ": " << json;
    // Every line check prints for the file, in its order, and nothing else.
    writeText("level3.level", c.level);
    writeText("ship.model", kShip);
    std::vector<FileReport> reports = checkFiles({"level3.level"});
    // Without this the loop below could pass by comparing nothing.
    ASSERT_FALSE(reports.front().findings.empty()) << c.what;
    std::size_t from = 0;
    for (const Finding& f : reports.front().findings) {
      // Wrapping one finding in a report of its own makes findingsText print just that finding's
      // line; its last character, the line end, is not part of the JSON message.
      FileReport one{reports.front().name, {}, {f}, {}};
      std::string line = findingsText({one});
      line.pop_back();
      const std::size_t at = json.find("{\"message\": " + jsonString(line), from);
      EXPECT_NE(at, std::string::npos) << c.what << ": " << line << " in " << json;
      // The next search begins at this match, so a line that turned up earlier in the JSON than
      // its forerunner would not be found.
      from = at;
    }
  }
  ScratchFolder scratch;
  EXPECT_EQ(studio::findings(dataLevel(1), "level1.level", kShip), "[]");
  // A ship that does not read is check's finding too, after the level's.
  const std::string broken = studio::findings(dataLevel(1), "level1.level", "1\n");
  // Finding the text at position 0 is a prefix test: level 1 has no findings of its own, as just
  // shown, so the ship's message must open the list.
  EXPECT_EQ(broken.rfind("[{\"message\": \"ship.model:", 0), 0) << broken;
  EXPECT_NE(broken.find("\"file\": \"ship.model\", \"severity\": \"error\""), std::string::npos)
      << broken;
}

TEST(StudioCalls, TheRatingFromSlicesOfTrialsIsRatesOwn) {
  ScratchFolder scratch;
  const int trials = 3;
  const std::uint64_t seed = 99;
  const std::string text = dataLevel(2);
  // This must come first: rateTrials is given no level, so it flies the one kept from this call.
  ASSERT_NE(studio::ratePrepare(text, "level2.level", kShip, 0).find("\"ok\": true"),
            std::string::npos);
  // Uneven slices, out of order, as workers return them; put back in job order.
  const std::string lines = studio::rateTrials(seed, trials, 0, 0, 4) +
                            studio::rateTrials(seed, trials, 0, 4, 5) +
                            studio::rateTrials(seed, trials, 0, 5, 15);
  // Slices run from first up to but not including last: 0 to 4, 4 to 5 and 5 to 15 make 4, 1 and
  // 10 jobs, the 15 that three trials need at five jobs each.
  const std::string json = studio::rateReport(lines, seed, trials, 0);

  writeText("level2.level", text);
  writeText("ship.model", kShip);
  // From here the same rating is made with rate's own functions, from files holding the same level
  // and ship.
  GameSession start;
  std::string error;
  ASSERT_TRUE(startLevelFrom("level2.level", "ship.model", start, error)) << error;
  RatedLevel rated{"level2.level", 0, 0, {}};
  std::vector<RoutePoint> route;
  ASSERT_EQ(chooseRateRoute(start, "level2.level", route, rated.clearance, error), 0);
  rated.routePoints = route.size();
  RateSettings settings;
  settings.trials = trials;
  settings.seed = seed;
  settings.threads = 2;  // another split of the trials than the slices above
  rated.rating = rateLevel(start, route, settings);
  // The whole text must match, which it can only do if a trial's result does not depend on the
  // slice or thread that ran it.
  EXPECT_EQ(json, levelJson(rated, settings));
  // A report with a trial missing is refused, not made up.
  EXPECT_EQ(studio::rateReport(studio::rateTrials(seed, trials, 0, 0, 14), seed, trials, 0), "");
}

TEST(StudioCalls, TheLevelAsWrittenAndTheReadersMessage) {
  std::vector<double> read;
  std::string message;
  ASSERT_TRUE(
      studio::readLevel("120\n-0 0.1\n1\n1 2 3 4\ngate\n5 6 7 8\n", "a.level", read, message));
  // The numbers come back in another order than the file's: size, start, both gate ends, and the
  // walls last.
  EXPECT_EQ(read, (std::vector<double>{120, -0.0, 0.1, 5, 6, 7, 8, 1, 2, 3, 4}));
  // Needed besides the comparison above, because -0.0 equals 0.0 and a lost sign would pass there.
  EXPECT_TRUE(std::signbit(read[1]));
  EXPECT_FALSE(studio::readLevel("100\n0 x", "a.level", read, message));
  EXPECT_EQ(message, "a.level:2:3: expected a number (start y), found \"x\"");
  // The vector still held the level read before; a failed read must empty it so that old numbers
  // are not taken for new ones.
  EXPECT_TRUE(read.empty());
  const double numbers[] = {100, 0, -65, -45, 55, 45, 55, 1, 2, 3, 4};
  // Seven numbers are fixed and each wall adds four, so 11 make one wall. With 10, three are left
  // over, which is no whole wall, and the answer is empty.
  EXPECT_EQ(studio::writeLevel(numbers, 11), "100\n0 -65\n1\n1 2 3 4\ngate\n-45 55 45 55\n");
  EXPECT_EQ(studio::writeLevel(numbers, 10), "");
}

TEST(StudioCalls, TheRouteFlightToWatchReachesTheGateFromTheStart) {
  ScratchFolder scratch;
  const std::string json = studio::ghost(dataLevel(1), "level1.level", kShip, "route", 1, 50);
  EXPECT_EQ(json.rfind("{\"ok\": true, \"arrived\": true, \"trial\": null", 0), 0)
      << json.substr(0, 200);
  EXPECT_NE(json.find("\"points\": [[0, 0, -65, 0, 0], [10, "), std::string::npos)
      << json.substr(0, 200);
  // A rung's flight is one of its trials, so a number follows where the route's flight has null;
  // the prefix stops short of it, leaving the choice of trial open.
  const std::string rung = studio::ghost(dataLevel(1), "level1.level", kShip, "expert", 1, 50);
  EXPECT_EQ(rung.rfind("{\"ok\": true, \"arrived\": true, \"trial\": ", 0), 0);
  EXPECT_NE(studio::ghost(dataLevel(1), "level1.level", kShip, "nobody", 1, 50).find("no rung"),
            std::string::npos);
}

}  // namespace

namespace {

TEST(StudioCalls, AFailureNoCallForesawAnswersWhatFailedAndTheModuleGoesOn) {
  // The page checks its seeds; the module must still not abort on one it did not.
  const std::string answer = studio_rate_trials("not a number", 3, 12, 0, 1);
  // Copied into a string at once, so the checks do not depend on how long the returned pointer
  // stays valid. A leading character 1 marks a failure.
  ASSERT_FALSE(answer.empty());
  EXPECT_EQ(answer[0], '\x01');
  const std::string next = studio_rate_trials("1", 3, 12, 0, 1);
  // This test prepares no level itself, so an empty answer is accepted too; what matters is that
  // the earlier failure does not carry over into this call.
  EXPECT_TRUE(next.empty() || next[0] != '\x01') << next;
}

}  // namespace
