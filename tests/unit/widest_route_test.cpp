// The widest route the pilots of `rate` and `route --pilot` follow: its
// points lie where the ship can fly from the start, its clearance is what
// its path keeps from the walls, and it ends in the middle of the gate.
#include "pilot/widest_route.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "content/level_files.h"
#include "content/whole_file.h"
#include "pilot/route_finder.h"
#include "pilot/segment_distance.h"
#include "sim/load_level.h"
#include "tests/support/level_generator.h"
#include "tests/support/shipped_levels.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = GLIDRAX_DATA;
const fs::path kFixtures = fs::path(GLIDRAX_FIXTURES) / "pilot";

struct NamedStart {
  std::string name;
  GameSession start;
};

GameSession startFromText(const std::string& name, const std::string& text) {
  GameSession start;
  FileBytes ship;
  EXPECT_EQ(readWholeFile((kData / "ship.model").string(), ship), 0);
  LoadResult read = readLevel(name, text, start.level);
  EXPECT_TRUE(read.ok()) << read.message;
  read = readShipModel("ship.model", ship.text(), start.level.scale, start.ship);
  EXPECT_TRUE(read.ok()) << read.message;
  resetShip(start);
  return start;
}

GameSession startFromFile(const fs::path& level) {
  FileBytes text;
  EXPECT_EQ(readWholeFile(level.string(), text), 0) << level;
  return startFromText(level.filename().string(), std::string(text.text()));
}

std::vector<NamedStart> levelsToRoute() {
  std::vector<NamedStart> levels;
  for (int n : shippedLevels(kData))
    levels.push_back({levelFileName(n), startFromFile(kData / levelFileName(n))});
  for (LevelShape shape : {LevelShape::Corridors, LevelShape::Chambers, LevelShape::Maze})
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
      const std::string name =
          "shape " + std::to_string(static_cast<int>(shape)) + " seed " + std::to_string(seed);
      levels.push_back({name, startFromText(name, generateLevel(shape, seed))});
    }
  for (const char* name : {"open_box.level", "gate_split.level", "gate_middle_boxed.level"})
    levels.push_back({name, startFromFile(kFixtures / name)});
  // Enough walls that the least clearance is tried on a thread of its own.
  levels.push_back({"maze of 116 walls", startFromText("maze", generateMaze(6, 4, 3))});
  return levels;
}

double pointClearance(const Level& level, PlanePoint p) {
  double least = std::numeric_limits<double>::infinity();
  for (const Wall& w : level.walls)
    least = std::min(least, pointSegmentDistance(p, {w.x1, w.y1}, {w.x2, w.y2}));
  return least;
}

// Whether p lies on the gate's line between its ends, to rounding.
bool onTheGate(const Wall& g, PlanePoint p) {
  const double length = std::hypot(g.x2 - g.x1, g.y2 - g.y1);
  return pointSegmentDistance(p, {g.x1, g.y1}, {g.x2, g.y2}) <= 1e-12 * (1 + length);
}

TEST(WidestRoute, StaysInsideKeepsItsClearanceAndEndsInTheGatesMiddle) {
  int throughTheMiddle = 0;
  for (const NamedStart& level : levelsToRoute()) {
    SCOPED_TRACE(level.name);
    const Level& l = level.start.level;
    const WideRoute wide = widestRoute(l, level.start.ship, 2);
    ASSERT_FALSE(wide.route.empty());
    const WideRoute alone = widestRoute(l, level.start.ship, 1);
    EXPECT_EQ(alone.route, wide.route) << "one thread and two find different routes";
    double left = std::numeric_limits<double>::infinity(), right = -left, low = left, high = -left;
    for (const Wall& w : l.walls) {
      left = std::min({left, w.x1, w.x2});
      right = std::max({right, w.x1, w.x2});
      low = std::min({low, w.y1, w.y2});
      high = std::max({high, w.y1, w.y2});
    }
    // Every leg from the start on stays clear of every wall by the
    // clearance, and no point has less room about it than the clearance.
    EXPECT_GT(wide.clearance, 0);
    EXPECT_LE(wide.clearance, pointClearance(l, {l.startX, l.startY}));
    PlanePoint from{l.startX, l.startY};
    for (const RoutePoint& point : wide.route) {
      const PlanePoint to{point.x / l.scale, point.y / l.scale};
      EXPECT_TRUE(to.x > left && to.x < right && to.y > low && to.y < high)
          << "point " << point.x << " " << point.y << " outside the walls";
      EXPECT_LE(wide.clearance, pointClearance(l, to)) << point.x << " " << point.y;
      for (const Wall& w : l.walls)
        EXPECT_GE(segmentDistance(from, to, {w.x1, w.y1}, {w.x2, w.y2}), wide.clearance);
      from = to;
    }
    const RoutePoint& last = wide.route.back();
    EXPECT_FALSE(last.stop);
    const PlanePoint end{last.x / l.scale, last.y / l.scale};
    EXPECT_TRUE(onTheGate(l.finish, end)) << "ends at " << last.x << " " << last.y;
    const PlanePoint middle{(l.finish.x1 + l.finish.x2) / 2, (l.finish.y1 + l.finish.y2) / 2};
    if (std::hypot(end.x - middle.x, end.y - middle.y) < 1e-12) ++throughTheMiddle;
  }
  // All but the two fixtures whose gate has its middle walled in or off.
  EXPECT_GE(throughTheMiddle, 10);
}

TEST(WidestRoute, ClearanceIsNoWiderThanTheBox) {
  // A box 90 units wide and 180 high with the start 25 units above its
  // floor: the route keeps no more than those 25.
  const GameSession start = startFromFile(kFixtures / "open_box.level");
  const WideRoute wide = widestRoute(start.level, start.ship);
  ASSERT_EQ(wide.route.size(), 1u);
  EXPECT_NEAR(wide.clearance * start.level.scale, 25, 1e-9);
  EXPECT_NEAR(wide.route[0].x, 0, 1e-9);
  EXPECT_NEAR(wide.route[0].y, 55, 1e-9);
}

TEST(WidestRoute, AGateWhoseMiddleIsWalledInIsMetBesideIt) {
  // The middle of the gate lies in a closed square of walls: there is room
  // about it, but no way in, so the route meets the gate outside the square.
  const GameSession start = startFromFile(kFixtures / "gate_middle_boxed.level");
  const std::vector<RoutePoint> route = planRoute(start.level, 3 * hullRadius(start.ship));
  ASSERT_FALSE(route.empty());
  const PlanePoint end{route.back().x / start.level.scale, route.back().y / start.level.scale};
  EXPECT_TRUE(onTheGate(start.level.finish, end));
  EXPECT_GT(std::fabs(route.back().x), 5) << "inside the square";
}

}  // namespace
