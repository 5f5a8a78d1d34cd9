#include "sim/collision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <vector>

#include "sim/game_session.h"
#include "tests/support/per_wall_collision.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct SegmentCase {
  const char* name;
  double cx, cy, px, py;  // the probe: centre to probe point
  Wall wall;
  bool touches;
};

class SegmentTable : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentTable, Touches) {
  const SegmentCase& c = GetParam();
  GameSession s;
  s.state.x = c.cx;
  s.state.y = c.cy;
  const Wall& w = c.wall;
  EXPECT_EQ(segmentsCross(s, w.x1, w.y1, w.x2, w.y2, c.px, c.py), c.touches);
  // A segment has no direction: swapping the wall's ends changes nothing.
  EXPECT_EQ(segmentsCross(s, w.x2, w.y2, w.x1, w.y1, c.px, c.py), c.touches);
}

INSTANTIATE_TEST_SUITE_P(
    Segments, SegmentTable,
    ::testing::Values(
        SegmentCase{"Crossing", 0, 0, 1, 0, {0.5, -1, 0.5, 1}, true},
        SegmentCase{"CrossingOblique", 1, 1, 2, 3, {0, 3, 3, 1}, true},
        SegmentCase{"Clear", 0, 0, 1, 0, {2, -1, 2, 1}, false},
        SegmentCase{"WallBesideProbe", 0, 0, 1, 0, {0.5, 0.1, 0.5, 1}, false},
        SegmentCase{"ProbePointOnWall", 0, 0, 1, 0, {1, -1, 1, 1}, true},
        SegmentCase{"WallEndAtProbePoint", 0, 0, 1, 0, {1, 0, 1, 1}, true},
        SegmentCase{"WallEndOnProbe", 0, 0, 1, 0, {0.5, 0, 0.5, 1}, true},
        SegmentCase{"WallEndAtCentre", 0, 0, 1, 0, {0, 0, -1, 1}, true},
        SegmentCase{"ParallelOnTwoLines", 0, 0, 1, 0, {0, 1, 1, 1}, false},
        SegmentCase{"CollinearAhead", 0, 0, 1, 0, {5, 0, 6, 0}, false},
        SegmentCase{"CollinearBehind", 0, 0, 1, 0, {-3, 0, -2, 0}, false},
        SegmentCase{"CollinearVerticalApart", 0, 0, 0, 1, {0, 2, 0, 3}, false},
        SegmentCase{"CollinearDiagonalApart", 0, 0, 1, 1, {2, 2, 3, 3}, false},
        SegmentCase{"CollinearOverlapping", 0, 0, 1, 0, {0.5, 0, 3, 0}, true},
        SegmentCase{"CollinearSharingAnEnd", 0, 0, 1, 0, {1, 0, 2, 0}, true},
        SegmentCase{"CollinearWallHoldsProbe", 0, 0, 1, 0, {-1, 0, 2, 0}, true},
        SegmentCase{"CollinearVerticalOverlapping", 0, 0, 0, 1, {0, 0.5, 0, 3}, true},
        SegmentCase{"CollinearDiagonalOverlapping", 0, 0, 1, 1, {0.5, 0.5, 3, 3}, true},
        SegmentCase{"PointWallOnLineBeyondProbe", 0, 0, 1, 0, {3, 0, 3, 0}, false},
        SegmentCase{"PointWallOnLineBehindCentre", 0, 0, 1, 0, {-1, 0, -1, 0}, false},
        SegmentCase{"PointWallOnProbe", 0, 0, 1, 0, {0.5, 0, 0.5, 0}, true},
        SegmentCase{"PointWallAtProbePoint", 0, 0, 1, 0, {1, 0, 1, 0}, true},
        SegmentCase{"PointWallOffLine", 0, 0, 1, 0, {0.5, 0.5, 0.5, 0.5}, false},
        SegmentCase{"PointProbeOnLineOutsideWall", 0, 0, 0, 0, {1, 0, 2, 0}, false},
        SegmentCase{"PointProbeInsideWall", 0, 0, 0, 0, {-1, 0, 1, 0}, true},
        SegmentCase{"PointProbeAtWallEnd", 0, 0, 0, 0, {0, 0, 0, 1}, true},
        SegmentCase{"PointProbeOffLine", 0, 0, 0, 0, {1, 1, 2, 1}, false},
        SegmentCase{"BothPointsApart", 0, 0, 0, 0, {0, 1, 0, 1}, false},
        SegmentCase{"BothPointsSame", 0.25, 0.5, 0.25, 0.5, {0.25, 0.5, 0.25, 0.5}, true},
        SegmentCase{"NaNProbePoint", 0, 0, kNaN, 0, {5, 5, 6, 6}, true},
        SegmentCase{"NaNWall", 0, 0, 1, 0, {5, kNaN, 6, 6}, true}),
    [](const ::testing::TestParamInfo<SegmentCase>& info) { return info.param.name; });

// The ship at the origin, heading 0, with probes straight ahead (+y) and
// straight back, each one unit long.
GameSession twoProbeShip() {
  GameSession s;
  s.ship.hullPoints = {{1, 90}, {1, 270}};
  return s;
}

TEST(HitsWall, LevelWithoutWalls) {
  GameSession s = twoProbeShip();
  s.level.finish = {-1, 0.5, 1, 0.5};
  EXPECT_FALSE(hitsWall(s));
  EXPECT_TRUE(crossesFinish(s));
}

TEST(HitsWall, ShipWithoutHullPoints) {
  GameSession s;
  s.level.walls = {{-1, 0, 1, 0}};
  s.level.finish = {0, -1, 0, 1};  // both run through the centre
  EXPECT_FALSE(hitsWall(s));
  EXPECT_FALSE(crossesFinish(s));
}

TEST(HitsWall, WallInsideOutlineButClearOfProbes) {
  GameSession s = twoProbeShip();
  s.level.walls = {{0.2, 0.1, 0.3, 0.4}, {-0.3, -0.2, -0.1, -0.6}};
  EXPECT_FALSE(hitsWall(s));
  s.level.walls.push_back({-0.1, -0.5, 0.1, -0.5});
  EXPECT_TRUE(hitsWall(s));
}

TEST(HitsWall, ProbesFollowThePose) {
  GameSession s = twoProbeShip();
  s.level.walls = {{2.5, 3, 3.5, 3}};
  EXPECT_FALSE(hitsWall(s));
  s.state.x = 3;
  s.state.y = 2.5;  // the nose probe now reaches 3.5 and crosses the wall
  EXPECT_TRUE(hitsWall(s));
  s.state.angle = 90;  // nose towards -x: both probes run level below the wall
  EXPECT_FALSE(hitsWall(s));
  s.state.angle = 90 + 3600;  // unwrapped headings turn the probes just the same
  EXPECT_FALSE(hitsWall(s));
  s.state.angle = 180 + 3600;
  EXPECT_TRUE(hitsWall(s));
}

TEST(HitsWall, FindsTheOnlyTouchAmongManyWallsAndProbes) {
  // The one touching wall is last of 300, touched only by the last of 40
  // probes: every wall and every probe must be looked at.
  GameSession s;
  for (int i = 0; i < 39; ++i) s.ship.hullPoints.push_back({0.5, 10.0 * i});
  s.ship.hullPoints.push_back({2, 0});
  for (int i = 0; i < 299; ++i) s.level.walls.push_back({5.0 + i, 1, 5.0 + i, 2});
  EXPECT_FALSE(hitsWall(s));
  s.level.walls.push_back({1.5, -1, 1.5, 1});
  EXPECT_TRUE(hitsWall(s));
  s.ship.hullPoints.pop_back();
  EXPECT_FALSE(hitsWall(s));
}

TEST(HitsWall, SameAnswersAsThePerWallForm) {
  std::mt19937_64 rng(20261222);
  std::uniform_real_distribution<double> coord(-2, 2), unit(0, 1), turn(-720, 720);
  const std::size_t wallCounts[] = {1, 7, 127, 128, 129, 300};
  const std::size_t hullCounts[] = {1, 8, 33};
  int hits = 0, misses = 0, finishHits = 0;
  for (int pose = 0; pose < 3000; ++pose) {
    GameSession s;
    const std::size_t walls = wallCounts[pose % 6], hull = hullCounts[(pose / 6) % 3];
    // Short walls, some of zero length, some level or upright through the
    // ship's centre, so that touches, near misses and lines shared occur.
    s.state = {std::round(coord(rng) * 4) / 4,
               std::round(coord(rng) * 4) / 4,
               0,
               0,
               pose % 5 == 0 ? 0.0 : turn(rng),
               0};
    for (std::size_t i = 0; i < walls; ++i) {
      Wall w;
      w.x1 = coord(rng);
      w.y1 = coord(rng);
      const double kind = unit(rng);
      const double len = 0.3 * unit(rng);
      if (kind < 0.1) {
        w.x2 = w.x1;
        w.y2 = w.y1;
      } else if (kind < 0.2) {
        w.y1 = w.y2 = s.state.y;
        w.x2 = w.x1 + len;
      } else if (kind < 0.3) {
        w.x1 = w.x2 = s.state.x;
        w.y2 = w.y1 + len;
      } else {
        w.x2 = w.x1 + len * (unit(rng) - 0.5);
        w.y2 = w.y1 + len * (unit(rng) - 0.5);
      }
      s.level.walls.push_back(w);
    }
    for (std::size_t k = 0; k < hull; ++k) {
      const double bearing = pose % 5 == 0 ? 90.0 * (k % 4) : 360 * unit(rng);
      s.ship.hullPoints.push_back({k % 9 == 4 ? 0.0 : 0.2 * unit(rng), bearing});
    }
    // A gate near the ship, so that it is touched in many poses.
    s.level.finish = s.level.walls[walls / 2];
    if (pose % 2 == 0) {
      s.level.finish.x1 = s.state.x + 0.4 * (unit(rng) - 0.5);
      s.level.finish.y1 = s.state.y + 0.4 * (unit(rng) - 0.5);
    }

    const bool expected = hitsWallPerWall(s);
    ASSERT_EQ(hitsWall(s), expected) << "pose " << pose;
    (expected ? hits : misses)++;
    // With the probe points found once, as the flight step does, beyond
    // the held ones too (33 hull points).
    const PoseProbes probes(s);
    ASSERT_EQ(hitsWall(s, probes), expected) << "pose " << pose;
    ASSERT_EQ(crossesFinish(s, probes), crossesFinish(s)) << "pose " << pose;

    // The gate alone as the level's only wall gives crossesFinish's answer.
    GameSession gateOnly = s;
    gateOnly.level.walls = {s.level.finish};
    ASSERT_EQ(crossesFinish(s), hitsWall(gateOnly)) << "pose " << pose;
    finishHits += crossesFinish(s);
  }
  // Both answers must be common, or the comparison shows little.
  EXPECT_GT(hits, 300);
  EXPECT_GT(misses, 300);
  EXPECT_GT(finishHits, 300);
}

TEST(ProbePoint, FollowsHeadingAndBearing) {
  ShipState st;
  st.x = 1;
  st.y = 2;
  st.angle = 30;
  const ProbePoint p = probePoint(st, {2, 60});  // 90 degrees all told: along +y
  EXPECT_NEAR(p.px, 1, 1e-7);
  EXPECT_DOUBLE_EQ(p.py, 4);
  const double t = ((30.0 + 60.0) / 180) * 3.1415926;
  EXPECT_EQ(p.px, 1 + 2 * std::cos(t));
  EXPECT_EQ(p.py, 2 + 2 * std::sin(t));
}

}  // namespace
