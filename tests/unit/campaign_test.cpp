// The shipped campaign: every level loads cleanly with the ship model, starts
// clear of walls and gate, lies inside the view, and is flown to its gate by
// its control timeline through the game's own keys and flight step.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/level_files.h"
#include "pilot/flight_timeline.h"
#include "sim/collision.h"
#include "sim/game_session.h"
#include "sim/load_level.h"
#include "tests/support/shipped_data_copy.h"
#include "tests/support/text_file.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = GLIDRAX_DATA;

// Gives the path of the flight file that goes with a level. Both the tests and the search for
// stray flights use it, so they agree on which file belongs to which level.
fs::path flightPath(int level) { return shippedFlight(kData, level); }

// Loads level `n` and the ship model into a fresh session and puts the ship
// at the start, as the game does.
void startLevel(GameSession& session, int n) {
  // The number has to be set before the call, because loadLevel gets nothing but the session to
  // tell it which level to read.
  session.levelNumber = n;
  LoadResult loaded = loadLevel(session);
  // A failed ASSERT returns only from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
  // to stop as well.
  ASSERT_EQ(loaded.status, LoadStatus::Loaded) << loaded.message;
  // Comes after the load because the reset puts the ship at the start position held in the level.
  resetShip(session);
}

// Takes the gate as well as walls, since both are segments of the same type. The view is a square
// about the origin, so when both ends are inside, the whole segment is.
bool insideView(const Wall& w) {
  // A coordinate exactly on the edge passes. The negated comparison also turns away NaN, for which
  // a plain "greater than" test would be false.
  for (double v : {w.x1, w.y1, w.x2, w.y2})
    if (!(std::fabs(v) <= kLevelHalfWidth)) return false;
  return true;
}

TEST(Campaign, HasAtLeastEightLevelsEachWithOneFlight) {
  const std::vector<int> levels = shippedLevels(kData);
  EXPECT_GE(levels.size(), 8u);
  for (int n : levels) EXPECT_TRUE(fs::exists(flightPath(n))) << "no flight for level " << n;
  // A flight without its level would be proof of nothing.
  for (const auto& entry : fs::directory_iterator(kData / "flights")) {
    const std::string name = entry.path().filename().string();
    bool matches = false;
    // Whole paths are compared, so any other entry in the flights directory, even a stray note or
    // backup, fails the test.
    for (int n : levels) matches = matches || entry.path() == flightPath(n);
    EXPECT_TRUE(matches) << name << " belongs to no shipped level";
  }
}

TEST(Campaign, FlightParserNamesTheLineOfAFault) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"0 U\n20 L\n30 end\n", ""},
      {"0 U\n15 L\n30 end\n", "t.flight:2: time 15 is not on a 10 ms step"},
      {"# c\n0 U\n20 LR\n30 end\n",
       "t.flight:3: expected keys (U, L, R, UL, UR or -), found \"LR\""},
      {"0 U\n20 L\n20 end\n", "t.flight:3: time 20 does not follow the one before"},
      {"10 U\n20 end\n", "t.flight:1: the first entry must be at 0 ms"},
      {"0 U\n20 L\n", "t.flight:2: the timeline has no \"end\" line"},
      {"0 U\n20 end\n30 L\n", "t.flight:3: nothing may follow the \"end\" line"},
      {"0 x7\n20 end\n", "t.flight:1: expected keys (U, L, R, UL, UR or -), found \"x7\""},
      {"0 U\n3600010 end\n", "t.flight:2: time 3600010 is beyond the longest flight, 3600000 ms"},
  };
  for (const Case& c : cases) {
    Flight flight;
    std::string error;
    // Success is expected exactly when the case names no error.
    EXPECT_EQ(parseFlight("t.flight", c.text, flight, error), *c.error == '\0') << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

class CampaignLevel : public ::testing::TestWithParam<int> {};

TEST_P(CampaignLevel, LoadsCleanlyStartsClearAndFitsTheView) {
  const int n = GetParam();
  const ShippedDataCopy inData(kData);  // loadLevel reads by bare name
  GameSession session;
  ASSERT_NO_FATAL_FAILURE(startLevel(session, n));
  // Without walls or hull points hitsWall answers false, so these checks keep the clear start
  // below from passing on an empty level or ship.
  EXPECT_FALSE(session.level.walls.empty());
  EXPECT_FALSE(session.ship.faces.empty());
  EXPECT_FALSE(session.ship.hullPoints.empty());
  EXPECT_FALSE(hitsWall(session)) << "the start pose touches a wall";
  EXPECT_FALSE(crossesFinish(session)) << "the start pose touches the gate";
  for (std::size_t i = 0; i < session.level.walls.size(); ++i)
    EXPECT_TRUE(insideView(session.level.walls[i])) << "wall " << i + 1 << " leaves the view";
  EXPECT_TRUE(insideView(session.level.finish)) << "the gate leaves the view";
}

TEST_P(CampaignLevel, TimelineFliesToTheGateWithoutTouchingAWall) {
  const int n = GetParam();
  Flight flight;
  std::string error;
  ASSERT_TRUE(parseFlight(flightPath(n).string(), readText(flightPath(n)), flight, error)) << error;

  const ShippedDataCopy inData(kData);  // loadLevel reads by bare name
  GameSession session;
  ASSERT_NO_FATAL_FAILURE(startLevel(session, n));
  const FlightReport report = flyTimeline(session, flight);
  ASSERT_TRUE(report.arrived) << report.fault;
  // Arrival moves the number on by one even on the last level, where no further level follows;
  // there only the outcome differs.
  EXPECT_EQ(session.levelNumber, n + 1);
  const bool last = n == inData.lastLevel();
  EXPECT_EQ(report.lastStep.outcome, last ? StepOutcome::Finished : StepOutcome::Flying)
      << report.lastStep.message;
}

// Takes the level numbers from the shipped data, so a new level gets both tests without a change
// here. The names, such as Level3, hold only letters and digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Shipped, CampaignLevel, ::testing::ValuesIn(shippedLevels(kData)),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

}  // namespace
