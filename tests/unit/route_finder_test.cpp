// The route finder: it flies every shipped level and a seeded set of
// generated ones to the gate with no route written by hand, and says so
// when there is no way through.
#include "pilot/route_finder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "content/level_files.h"
#include "content/whole_file.h"
#include "sim/collision.h"
#include "sim/load_level.h"
#include "tests/support/level_generator.h"
#include "tests/support/shipped_levels.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = GLIDRAX_DATA;
const fs::path kFixtures = fs::path(GLIDRAX_FIXTURES) / "pilot";

// A function that returns a value cannot use ASSERT, so a failed load is reported here and the
// session is still returned; the calling test then goes on with whatever it holds. The ship is
// reset last, once level and ship are both in place.
GameSession startFrom(const fs::path& level) {
  GameSession session;
  const LoadResult loaded =
      loadLevelFiles(level.string(), (kData / "ship.model").string(), session);
  EXPECT_TRUE(loaded.ok()) << loaded.message;
  resetShip(session);
  return session;
}

// What the finder found, written as a timeline and replayed on its own.
void expectFliesToTheGate(const GameSession& start, const FoundFlight& found) {
  // An ASSERT in this helper ends the helper and not the caller's loop, so the remaining levels
  // are still flown. The emptiness check has to come before back(), which is undefined on an empty
  // vector.
  ASSERT_TRUE(found.found) << found.fault;
  ASSERT_FALSE(found.route.empty());
  EXPECT_FALSE(found.route.back().stop) << "the route ends with a pass through the gate";
  Flight flight;
  std::string error;
  ASSERT_TRUE(parseFlight("found", timelineText(found.keys), flight, error)) << error;
  // The replay flies a copy of the same start with the keys as read back from text, so it depends
  // on what the timeline says and not on anything the finder kept in memory.
  GameSession replay = start;
  const FlightReport report = flyTimeline(replay, flight);
  EXPECT_TRUE(report.arrived) << report.fault;
}

TEST(RouteFinder, FliesEveryShippedLevelWithoutItsRoute) {
  const std::vector<int> levels = shippedLevels(kData);
  for (int n : levels) {
    SCOPED_TRACE("level " + std::to_string(n));
    const GameSession start = startFrom(kData / levelFileName(n));
    expectFliesToTheGate(start, findFlight(start));
  }
  // An empty list would let the loop above pass without flying anything, so a least number of
  // levels is demanded.
  EXPECT_GE(levels.size(), 8u);
}

TEST(RouteFinder, FliesGeneratedLevels) {
  FileBytes shipText;
  ASSERT_EQ(readWholeFile((kData / "ship.model").string(), shipText), 0);
  for (LevelShape shape : {LevelShape::Corridors, LevelShape::Chambers, LevelShape::Maze}) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
      const std::string text = generateLevel(shape, seed);
      SCOPED_TRACE("shape " + std::to_string(static_cast<int>(shape)) + ", seed " +
                   std::to_string(seed) + ":\n" + text);
      EXPECT_EQ(text, generateLevel(shape, seed)) << "the same seed gives the same level";
      GameSession start;
      LoadResult read = readLevel("generated.level", text, start.level);
      ASSERT_TRUE(read.ok()) << read.message;
      // The level has to be read first, because its scale is an argument to reading the ship.
      read = readShipModel("ship.model", shipText.text(), start.level.scale, start.ship);
      ASSERT_TRUE(read.ok()) << read.message;
      resetShip(start);
      for (const Wall& w : start.level.walls)
        for (double v : {w.x1, w.y1, w.x2, w.y2}) EXPECT_LE(std::fabs(v), kLevelHalfWidth);
      // A start that touches a wall or already crosses the gate would make the flight below say
      // nothing about the finder.
      EXPECT_FALSE(hitsWall(start));
      EXPECT_FALSE(crossesFinish(start));
      expectFliesToTheGate(start, findFlight(start));
    }
  }
}

TEST(RouteFinder, SaysSoWhenThereIsNoWayThrough) {
  for (const char* name : {"gate_walled_off.level", "door_too_narrow.level"}) {
    SCOPED_TRACE(name);
    const GameSession start = startFrom(kFixtures / name);
    const FoundFlight found = findFlight(start);
    EXPECT_FALSE(found.found);
    EXPECT_TRUE(found.keys.empty());
    EXPECT_NE(found.fault.find("no path"), std::string::npos) << found.fault;
    EXPECT_TRUE(findRoute(start).empty());
  }
}

TEST(RouteFinder, RefusesALevelTooLargeToSearch) {
  GameSession start = startFrom(kData / "level1.level");
  // One wall more than the limit named in the message, so this is the smallest count to be
  // refused.
  start.level.walls.assign(1001, {0.9, 0.9, 0.95, 0.95});
  const FoundFlight found = findFlight(start);
  EXPECT_FALSE(found.found);
  EXPECT_EQ(found.fault, "the level has 1001 walls; the route finder takes at most 1000");
}

TEST(RouteFinder, PlannedCornersKeepTheClearance) {
  const GameSession start = startFrom(kData / "level8.level");
  const double clearance = 3 * hullRadius(start.ship);
  const std::vector<RoutePoint> route = planRoute(start.level, clearance);
  ASSERT_FALSE(route.empty());
  // The last point is left out because it is the pass through the gate and not a stop. Adding to
  // i, instead of subtracting from size(), also avoids unsigned wrap-around.
  for (std::size_t i = 0; i + 1 < route.size(); ++i) {
    ASSERT_TRUE(route[i].stop);
    GameSession probe = start;
    // Route points are in level-file units and the ship's state is in world units: with a scale of
    // 100, a point at 50 lies at 0.5.
    probe.state.x = route[i].x / start.level.scale;
    probe.state.y = route[i].y / start.level.scale;
    // A ship turning on the spot there touches nothing, whatever its heading.
    for (double heading = 0; heading < 360; heading += 15) {
      // Steps of 15 degrees give 24 headings, 0 to 345; 360 would only repeat 0.
      probe.state.angle = heading;
      EXPECT_FALSE(hitsWall(probe)) << "corner " << i + 1 << " at heading " << heading;
    }
  }
}

}  // namespace
