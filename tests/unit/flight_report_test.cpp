// What a replayed timeline reports: how it ended, which wall it touched,
// how close it came and how busy the keys were; and the distances behind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/level_files.h"
#include "pilot/closest_approach.h"
#include "pilot/flight_timeline.h"
#include "pilot/segment_distance.h"
#include "sim/game_session.h"

namespace {

// One probe 3 level units ahead of the centre, as far as the shipped nose.
ShipModel noseProbe() {
  ShipModel ship;
  ship.hullPoints.push_back({0.03, 90});
  return ship;
}

GameSession levelWith(const char* text) {
  GameSession session;
  const LoadResult read = readLevel("t.level", text, session.level);
  EXPECT_TRUE(read.ok()) << read.message;
  session.ship = noseProbe();
  resetShip(session);
  return session;
}

// Wall 1 left of the start, wall 2 across the way up, the gate below.
const char* const kWallAhead = "100\n0 0\n2\n-50 -50 -50 50\n-40 20 40 20\ngate\n-30 -30 30 -30\n";

TEST(FlightReport, EndsAsTheFlightDid) {
  struct Case {
    const char* level;
    const char* flight;
    std::int32_t stepMs;
    FlightEnd end;
    std::size_t wall;
  };
  const char* const gateAhead = "100\n0 0\n1\n-50 -50 -50 50\ngate\n-10 10 10 10\n";
  const char* const startOnWall = "100\n0 0\n1\n-10 2 10 2\ngate\n50 50 60 60\n";
  const Case cases[] = {
      {kWallAhead, "0 U\n5000 end\n", 10, FlightEnd::TouchedWall, 1},
      // A 1 s step carries the ship from below the wall wholly above it.
      {kWallAhead, "0 U\n20000 end\n", 1000, FlightEnd::PassedThrough, 1},
      {kWallAhead, "0 -\n500 end\n", 10, FlightEnd::NotThere, 0},
      {gateAhead, "0 U\n3000 end\n", 10, FlightEnd::Arrived, 0},
      // The start itself touches: the first step already counts.
      {startOnWall, "0 -\n100 end\n", 10, FlightEnd::TouchedWall, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.flight) + " with steps of " + std::to_string(c.stepMs));
    GameSession session = levelWith(c.level);
    Flight flight;
    std::string error;
    ASSERT_TRUE(parseFlight("t.flight", c.flight, flight, error)) << error;
    std::vector<FlightPose> path;
    const FlightReport report = flyTimeline(session, flight, {c.stepMs, &path});
    EXPECT_EQ(report.end, c.end) << report.fault;
    EXPECT_EQ(report.arrived, c.end == FlightEnd::Arrived);
    if (c.end == FlightEnd::TouchedWall || c.end == FlightEnd::PassedThrough) {
      EXPECT_EQ(report.wall, c.wall);
    }
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back().ms, report.ms);
    EXPECT_EQ(path.size(), static_cast<std::size_t>(report.ms / c.stepMs));
  }
}

TEST(FlightReport, TouchIsReportedWhereTheShipWas) {
  GameSession session = levelWith(kWallAhead);
  Flight flight;
  std::string error;
  ASSERT_TRUE(parseFlight("t.flight", "0 U\n5000 end\n", flight, error)) << error;
  const FlightReport report = flyTimeline(session, flight);
  ASSERT_EQ(report.end, FlightEnd::TouchedWall);
  // The nose reaches the wall at y 20 when the centre is 3 units short of it.
  EXPECT_NEAR(report.at.y * 100, 17, 0.1);
  EXPECT_NEAR(report.at.x, 0, 1e-6);
  EXPECT_GT(report.ms, 1000);
  EXPECT_LT(report.ms, 1100);
}

TEST(FlightReport, CountsKeyChanges) {
  struct Case {
    const char* flight;
    std::size_t count;
    std::int64_t shortestGapMs;
  };
  const Case cases[] = {
      {"0 -\n100 end\n", 0, 0},
      {"0 U\n100 end\n", 1, 0},
      {"0 U\n100 UL\n130 U\n500 -\n600 end\n", 4, 30},
      {"0 -\n200 R\n210 L\n900 end\n", 2, 10},
  };
  for (const Case& c : cases) {
    Flight flight;
    std::string error;
    ASSERT_TRUE(parseFlight("t.flight", c.flight, flight, error)) << error;
    const KeyChanges changes = countKeyChanges(flight);
    EXPECT_EQ(changes.count, c.count) << c.flight;
    EXPECT_EQ(changes.shortestGapMs, c.shortestGapMs) << c.flight;
  }
}

TEST(FlightReport, ClosestApproachFromTheProbesOrElseTheCentre) {
  Level level;
  level.walls = {{-1, 0.5, 1, 0.5}, {0.4, -1, 0.4, 1}};
  const std::vector<FlightPose> path = {{10, {}, {0, 0.2, 0, 0, 0, 0}},
                                        {20, {}, {0.12, 0, 0, 0, 0, 0}}};
  ClosestApproach near = closestApproach(level, noseProbe(), path);
  ASSERT_TRUE(near.found);
  EXPECT_FALSE(near.fromCentre);
  EXPECT_NEAR(near.distance, 0.27, 1e-12);  // the nose at y 0.23 below the wall at 0.5
  EXPECT_EQ(near.wall, 0u);
  EXPECT_EQ(near.ms, 10);
  EXPECT_NEAR(near.wallY, 0.5, 1e-12);

  near = closestApproach(level, ShipModel{}, path);
  EXPECT_TRUE(near.fromCentre);
  EXPECT_NEAR(near.distance, 0.28, 1e-12);  // the centre at x 0.12, the wall at x 0.4
  EXPECT_EQ(near.wall, 1u);
  EXPECT_EQ(near.ms, 20);
}

TEST(SegmentDistance, Cases) {
  struct Case {
    PlanePoint a, b, c, d;
    double distance;
  };
  const Case cases[] = {
      {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, 0},             // crossing
      {{-1, 0}, {1, 0}, {0, 0}, {0, 1}, 0},              // an end on the other
      {{-1, 0}, {1, 0}, {-1, 1}, {1, 1}, 1},             // parallel
      {{0, 0}, {1, 0}, {3, 0}, {4, 0}, 2},               // one line, apart
      {{0, 0}, {1, 0}, {2, 1}, {2, 1}, std::sqrt(2.0)},  // a point
      {{0, 0}, {4, 0}, {2, 3}, {2, 1}, 1},               // nearest inside a segment
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(segmentDistance(c.a, c.b, c.c, c.d), c.distance, 1e-12);
    EXPECT_NEAR(segmentDistance(c.c, c.d, c.a, c.b), c.distance, 1e-12);
  }
}

}  // namespace
