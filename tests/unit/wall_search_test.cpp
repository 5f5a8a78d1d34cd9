// The searches that look only at the walls near a place: the wall grid
// never leaves out a wall within reach, the open regions keep apart what a
// path cannot join, and the route finder and the closest approach built on
// them answer exactly, bit for bit, what measuring every wall answers.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "content/level_files.h"
#include "content/whole_file.h"
#include "pilot/closest_approach.h"
#include "pilot/open_regions.h"
#include "pilot/route_finder.h"
#include "pilot/segment_distance.h"
#include "pilot/wall_grid.h"
#include "sim/collision.h"
#include "tests/support/crowded_levels.h"
#include "tests/support/level_generator.h"
#include "tests/support/plain_route_search.h"
#include "tests/support/shipped_levels.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = GLIDRAX_DATA;
const fs::path kFixtures = fs::path(GLIDRAX_FIXTURES) / "pilot";
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct NamedLevel {
  std::string name;
  GameSession start;
};

// Takes the level as text, so that shipped, generated and crowded levels all pass through the same
// reader. The level is read before the ship because the ship's reader needs its scale.
GameSession startFrom(const std::string& name, const std::string& text) {
  GameSession session;
  FileBytes ship;
  EXPECT_EQ(readWholeFile((kData / "ship.model").string(), ship), 0);
  LoadResult read = readLevel(name, text, session.level);
  EXPECT_TRUE(read.ok()) << read.message;
  read = readShipModel("ship.model", ship.text(), session.level.scale, session.ship);
  EXPECT_TRUE(read.ok()) << read.message;
  resetShip(session);
  return session;
}

// The shipped campaign, generated levels of every shape, and crowded ones:
// sealed, with a door too narrow, with a door wide enough, and a lattice
// whose gate is walled in.
std::vector<NamedLevel> levelsToCompare() {
  // The order of this list matters: OddClearancesAnswerAsThePlainSearch picks levels[4] and
  // levels.back() by position, so a level added at the front or the end changes what that test
  // covers.
  std::vector<NamedLevel> levels;
  for (int n : shippedLevels(kData)) {
    FileBytes text;
    EXPECT_EQ(readWholeFile((kData / levelFileName(n)).string(), text), 0);
    levels.push_back({levelFileName(n), startFrom(levelFileName(n), std::string(text.text()))});
  }
  for (LevelShape shape : {LevelShape::Corridors, LevelShape::Chambers, LevelShape::Maze})
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
      const std::string name =
          "shape " + std::to_string(static_cast<int>(shape)) + " seed " + std::to_string(seed);
      levels.push_back({name, startFrom(name, generateLevel(shape, seed))});
    }
  // The second argument sets the door: 0 leaves the box sealed, 7.3 gives the narrow door and 20
  // the wide one.
  levels.push_back({"sealed box", startFrom("sealed", crowded::sealedBox(120, 0))});
  levels.push_back({"narrow door", startFrom("narrow", crowded::sealedBox(120, 7.3))});
  levels.push_back({"wide door", startFrom("wide", crowded::sealedBox(120, 20))});
  levels.push_back({"lattice", startFrom("lattice", crowded::lattice(100))});
  // Gates whose middle is walled off or walled in.
  for (const char* name : {"gate_split.level", "gate_middle_boxed.level"}) {
    FileBytes text;
    EXPECT_EQ(readWholeFile((kFixtures / name).string(), text), 0);
    levels.push_back({name, startFrom(name, std::string(text.text()))});
  }
  return levels;
}

// Stricter than == in one way and looser in another: 0.0 and -0.0 differ here, while a NaN equals
// a NaN with the same bits. Both matter when two searches must agree exactly, even on input out of
// range.
bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST(WallSearch, GridVisitsEveryWallWithinReach) {
  std::mt19937 random(3);
  auto uniform = [&](double low, double high) {
    // The generator yields whole numbers from 0 to 4294967295, so dividing by 2^32 gives a
    // fraction from 0 up to but not including 1. Scaling by hand keeps the sequence the same with
    // every standard library, which std::uniform_real_distribution does not promise.
    return low + (high - low) * (random() / 4294967296.0);
  };
  std::vector<Wall> walls;
  for (int i = 0; i < 3000; ++i) {
    // Every 50th wall is 1.5 long, 60 of the 3000, against 0.02 for the others. Long walls reach
    // far from their first end, so a grid that filed a wall by one end alone would miss them.
    const double x = uniform(-1, 1), y = uniform(-1, 1), length = i % 50 == 0 ? 1.5 : 0.02;
    const double angle = uniform(0, 6.3);
    walls.push_back({x, y, x + length * std::cos(angle), y + length * std::sin(angle)});
  }
  walls.push_back({0.3, -1, 0.3, 1});         // upright
  walls.push_back({-0.7, 0.2, -0.7, 0.2});    // a point
  walls.push_back({kNaN, 0, 0.5, 0.5});       // out of the range of numbers
  walls.push_back({-kInf, 0.1, kInf, 0.1});   // across everything
  walls.push_back({5e8, 5e8, 5e8 + 1, 5e8});  // far off
  const WallGrid grid(walls);
  // A NaN cell size would fail this comparison too, so the walls out of range above must not spoil
  // the grid's measure.
  ASSERT_GT(grid.cellSize(), 0);

  for (int q = 0; q < 2000; ++q) {
    PlanePoint a{uniform(-1.3, 1.3), uniform(-1.3, 1.3)};
    // Every third query is a single point. The next line runs afterwards and wins where both
    // apply, so q = 21 asks about an upright segment and not a point.
    PlanePoint b = q % 3 == 0 ? a : PlanePoint{uniform(-1.3, 1.3), uniform(-1.3, 1.3)};
    if (q % 7 == 0) b = {a.x, a.y + uniform(-1, 1)};  // upright
    // Every fifth query has no reach at all, so only walls that touch or cross the segment, or
    // measure as NaN, have to be visited.
    const double reach = q % 5 == 0 ? 0 : uniform(0, 0.3);
    std::vector<int> seen(walls.size(), 0);
    grid.visitNear(a, b, reach, [&](std::size_t i) {
      ++seen[i];
      return true;
    });
    for (std::size_t i = 0; i < walls.size(); ++i) {
      const Wall& w = walls[i];
      const double d = segmentDistance(a, b, {w.x1, w.y1}, {w.x2, w.y2});
      // A NaN distance fails d <= reach, so it is asked for by name: a wall that cannot be
      // measured must still be handed to the visitor. A wall beyond the reach may be visited or
      // left out, but no wall may be visited twice.
      if (d <= reach || std::isnan(d)) {
        ASSERT_EQ(seen[i], 1) << "wall " << i << " at " << d << " of a query of reach " << reach;
      }
      ASSERT_LE(seen[i], 1) << "wall " << i << " visited twice";
    }
  }
  // A visit that answers false ends the search at once.
  int visits = 0;
  // The visitor answers true at its first and second wall and false at its third, so the count
  // must stop at 3 and the search itself must report false.
  EXPECT_FALSE(grid.visitNear({0, 0}, {1, 1}, 0.5, [&](std::size_t) { return ++visits < 3; }));
  EXPECT_EQ(visits, 3);
}

TEST(WallSearch, OpenRegionsKeepApartWhatNoPathJoins) {
  struct Case {
    const char* name;
    std::string level;
    bool apart;  // the start and the gate in different regions
  };
  const Case cases[] = {
      {"sealed", crowded::sealedBox(400, 0), true},
      // A path through a door needs twice the room.
      {"door too narrow", crowded::sealedBox(400, 6), true},
      {"wide door", crowded::sealedBox(400, 20), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level level;
    ASSERT_TRUE(readLevel("box.level", c.level, level).ok());
    const PlanePoint start{level.startX, level.startY}, gate{level.finish.x1, level.finish.y1};
    const OpenRegions regions(level.walls, 0.04, {start, gate, {-1.05, -1.05}});
    // Unknown regions are ruled out before the comparison: with just one of the two unknown, the
    // values would differ and the sealed cases would pass for the wrong reason.
    ASSERT_NE(regions.regionOf(start), OpenRegions::kUnknown);
    ASSERT_NE(regions.regionOf(gate), OpenRegions::kUnknown);
    EXPECT_EQ(regions.regionOf(start) != regions.regionOf(gate), c.apart);
  }
  // Out of range: nothing is known, so nothing is kept apart.
  const OpenRegions none({{kNaN, 0, 1, 1}}, 0.04, {{0, 0}, {kInf, 0}});
  EXPECT_EQ(none.regionOf({0, 0}), OpenRegions::kUnknown);
}

TEST(WallSearch, PlansTheRoutesOfThePlainSearch) {
  int routes = 0, none = 0;
  for (const NamedLevel& level : levelsToCompare()) {
    const double reach = hullRadius(level.start.ship);
    // The clearances run from roomy to tight, as multiples of the hull radius, so the same level
    // can have a route at one and none at another.
    for (double clearance : {3.0 * reach, 2.2 * reach, 1.6 * reach, 1.25 * reach}) {
      SCOPED_TRACE(level.name + ", clearance " + std::to_string(clearance));
      const std::vector<RoutePoint> fast = planRoute(level.start.level, clearance);
      const std::vector<RoutePoint> plainRoute = plain::planRoute(level.start.level, clearance);
      // This has to be an ASSERT: the loop indexes both routes by the length of the first and
      // would read past the end of a shorter second one.
      ASSERT_EQ(fast.size(), plainRoute.size());
      for (std::size_t i = 0; i < fast.size(); ++i) {
        EXPECT_EQ(fast[i].stop, plainRoute[i].stop) << "point " << i;
        EXPECT_TRUE(sameBits(fast[i].x, plainRoute[i].x) && sameBits(fast[i].y, plainRoute[i].y))
            << "point " << i << ": " << fast[i].x << " " << fast[i].y << " against "
            << plainRoute[i].x << " " << plainRoute[i].y;
      }
      // The conditional yields one of the two counters itself, so this adds one to none for an
      // empty route and to routes otherwise.
      ++(fast.empty() ? none : routes);
    }
  }
  // Both answers were compared, many times.
  EXPECT_GT(routes, 50);
  // Without a least number of each outcome, two searches that both found nothing everywhere would
  // pass as equal.
  EXPECT_GT(none, 10);
}

TEST(WallSearch, OddClearancesAnswerAsThePlainSearch) {
  const std::vector<NamedLevel> levels = levelsToCompare();
  // The second level is the last one added to the list, gate_middle_boxed.level.
  for (const NamedLevel& level : {levels[4], levels.back()}) {
    // In the trace 1e-300 prints as 0.000000, just like the zero clearance, because std::to_string
    // keeps six decimals.
    for (double clearance : {0.0, -0.05, kNaN, kInf, 1e300, 1e-300, 2.0}) {
      SCOPED_TRACE(level.name + ", clearance " + std::to_string(clearance));
      const std::vector<RoutePoint> fast = planRoute(level.start.level, clearance);
      const std::vector<RoutePoint> plainRoute = plain::planRoute(level.start.level, clearance);
      ASSERT_EQ(fast.size(), plainRoute.size());
      for (std::size_t i = 0; i < fast.size(); ++i)
        EXPECT_TRUE(sameBits(fast[i].x, plainRoute[i].x) && sameBits(fast[i].y, plainRoute[i].y));
    }
  }
}

TEST(WallSearch, NearerThanAnswersAsTheDistanceDoes) {
  // Rooms at, just beside and far from the distance itself, segments apart,
  // crossing, on one line and of no length, and numbers out of range.
  std::mt19937 random(9);
  auto uniform = [&](double low, double high) {
    return low + (high - low) * (random() / 4294967296.0);
  };
  std::vector<std::array<PlanePoint, 4>> pairs;
  for (int i = 0; i < 2000; ++i) {
    // The exponent is what is drawn evenly, so sizes from a millionth to a million come up equally
    // often per power of ten.
    const double scale = std::pow(10.0, uniform(-6, 6));
    std::array<PlanePoint, 4> p;
    for (PlanePoint& q : p) q = {scale * uniform(-1, 1), scale * uniform(-1, 1)};
    if (i % 7 == 0) p[1] = p[0];                                 // a point
    if (i % 11 == 0) p[2] = {p[0].x + p[1].x, p[0].y + p[1].y};  // an end on the line
    // Puts the last end on the line of the first segment, as far beyond p[1] as p[0] lies before
    // it: (1, 0) and (3, 1) give (5, 2). Where the first segment is a point, all three coincide
    // and the distance is 0.
    if (i % 13 == 0) p[3] = {2 * p[1].x - p[0].x, 2 * p[1].y - p[0].y};
    pairs.push_back(p);
  }
  pairs.push_back({{{0, 0}, {1, 0}, {2, 0}, {3, 0}}});
  pairs.push_back({{{0, 0}, {2, 0}, {1, 0}, {3, 0}}});
  pairs.push_back({{{0, 0}, {1, 1}, {0, 1}, {1, 0}}});
  pairs.push_back({{{kNaN, 0}, {1, 0.5}, {0, 1}, {1, 1}}});
  pairs.push_back({{{0, 0}, {1, 0}, {kInf, 1}, {1, 1}}});
  pairs.push_back({{{0, 0}, {1, 0}, {kInf, 1}, {kNaN, 1}}});
  // The next two pairs defeat plain squaring. Here the gap is 2e200, whose square is too large for
  // a double; in the pair after it the gap is 3e-200, whose square is too small and becomes 0.
  pairs.push_back({{{1e200, 0}, {1e200, 1}, {-1e200, 0}, {-1e200, 1e100}}});
  pairs.push_back({{{1e-200, 0}, {2e-200, 0}, {1e-200, 3e-200}, {2e-200, 3e-200}}});
  int nearer = 0, notNearer = 0;
  for (const auto& [a, b, c, d] : pairs) {
    const double distance = segmentDistance(a, b, c, d);
    // The first three rooms are the distance and its two neighbouring doubles, where one rounding
    // error flips the answer. The 1e-13 factors land some hundreds of doubles away, still close
    // enough to catch a shortcut with too loose a margin.
    for (double room : {distance, std::nextafter(distance, kInf), std::nextafter(distance, 0.0),
                        distance * (1 + 1e-13), distance * (1 - 1e-13), 2 * distance, distance / 2,
                        0.0, -1.0, 1.0, kNaN, kInf, 1e-300, 1e300}) {
      // The comparison is strict, so a room equal to the distance is not nearer, and a NaN on
      // either side gives false.
      const bool expected = distance < room;
      ASSERT_EQ(segmentsNearerThan(a, b, c, d, room), expected)
          << a.x << " " << a.y << " - " << b.x << " " << b.y << " against " << c.x << " " << c.y
          << " - " << d.x << " " << d.y << ", room " << room << ", distance " << distance;
      ++(expected ? nearer : notNearer);
    }
  }
  // The 2008 pairs and 14 rooms make 28112 comparisons; each answer must come up more than 5000
  // times, so that a function with one fixed answer cannot pass.
  EXPECT_GT(nearer, 5000);
  EXPECT_GT(notNearer, 5000);
}

// Every field is compared even when nothing was found, so both searches must leave the same values
// in an empty result. Comparing the wall and hull point as well means that ties have to be settled
// the same way.
void expectSameApproach(const ClosestApproach& fast, const ClosestApproach& plainNear) {
  EXPECT_EQ(fast.found, plainNear.found);
  EXPECT_EQ(fast.fromCentre, plainNear.fromCentre);
  EXPECT_TRUE(sameBits(fast.distance, plainNear.distance))
      << fast.distance << " against " << plainNear.distance;
  EXPECT_EQ(fast.wall, plainNear.wall);
  EXPECT_EQ(fast.hullPoint, plainNear.hullPoint);
  EXPECT_TRUE(sameBits(fast.wallX, plainNear.wallX) && sameBits(fast.wallY, plainNear.wallY));
  EXPECT_EQ(fast.ms, plainNear.ms);
}

TEST(WallSearch, FindsTheClosestApproachOfThePlainSearch) {
  // Every shipped level with its proof flight.
  for (int n : shippedLevels(kData)) {
    SCOPED_TRACE("level " + std::to_string(n));
    FileBytes level, timeline;
    ASSERT_EQ(readWholeFile((kData / levelFileName(n)).string(), level), 0);
    ASSERT_EQ(readWholeFile(shippedFlight(kData, n).string(), timeline), 0);
    GameSession start = startFrom(levelFileName(n), std::string(level.text()));
    Flight flight;
    std::string error;
    ASSERT_TRUE(parseFlight("proof", timeline.text(), flight, error)) << error;
    // The flight moves a copy, which leaves the start as it was for the searches; they need just
    // its level and ship, with the poses that the flight collects.
    GameSession flying = start;
    std::vector<FlightPose> poses;
    flyTimeline(flying, flight, {kFlightStepMs, &poses});
    ASSERT_FALSE(poses.empty());
    const ClosestApproach fast = closestApproach(start.level, start.ship, poses);
    // Two searches that both found nothing would also agree, so a result is demanded first.
    ASSERT_TRUE(fast.found);
    expectSameApproach(fast, plain::closestApproach(start.level, start.ship, poses));
  }

  // Thousands of walls about a path that turns and drifts, with a ship of
  // hull points and with none.
  std::mt19937 random(5);
  auto uniform = [&](double low, double high) {
    return low + (high - low) * (random() / 4294967296.0);
  };
  Level crowd;
  for (int i = 0; i < 5000; ++i) {
    const double x = uniform(-1.1, 1.1), y = uniform(-1.1, 1.1);
    crowd.walls.push_back({x, y, x + uniform(-0.01, 0.01), y + uniform(-0.01, 0.01)});
  }
  // The 200 poses cross the level from x -0.9 to 0.891 while y swings by up to 0.3. The heading
  // grows by 7 a pose to 1393, without being brought back below 360.
  std::vector<FlightPose> path;
  for (int k = 0; k < 200; ++k)
    path.push_back({10 * k, {}, {-0.9 + k * 0.009, 0.3 * std::sin(k * 0.05), 0, 0, 7.0 * k, 0}});
  ShipModel ship;
  // Each hull point is a distance from the centre and an angle. Seven steps of 51.4 degrees go
  // almost once round, and the differing distances make the nearest point change with the heading.
  for (int h = 0; h < 7; ++h) ship.hullPoints.push_back({0.02 + 0.002 * h, 51.4 * h});
  expectSameApproach(closestApproach(crowd, ship, path), plain::closestApproach(crowd, ship, path));
  expectSameApproach(closestApproach(crowd, ShipModel{}, path),
                     plain::closestApproach(crowd, ShipModel{}, path));
}

// Levels where the nearest wall hides among many about as near: walls
// bunched in a thin band, stacked on one another, and lying far off, with
// paths beside, across and far from them.
TEST(WallSearch, ClosestApproachOfBunchedStackedAndFarWalls) {
  std::mt19937 random(17);
  auto uniform = [&](double low, double high) {
    return low + (high - low) * (random() / 4294967296.0);
  };
  struct Case {
    std::string name;
    std::vector<Wall> walls;
  };
  std::vector<Case> cases;
  Case band{"a thin band", {}};
  for (int i = 0; i < 8000; ++i) {
    const double x = uniform(-1.05, 1.05), y = uniform(0.8, 0.8005);
    band.walls.push_back({x, y, x + uniform(-0.002, 0.002), y + uniform(-2e-4, 2e-4)});
  }
  cases.push_back(band);
  // With every wall at y 0.6, the box around them has no height and no area, which a cell size
  // worked out from either must survive.
  Case line{"a band of no height", {}};
  for (int i = 0; i < 5000; ++i) {
    const double x = uniform(-1, 1);
    line.walls.push_back({x, 0.6, x + uniform(0, 0.003), 0.6});
  }
  cases.push_back(line);
  // The offset runs across the diagonal and the walls along it, so the box around them is about 2
  // by 2 while the walls fill a strip less than 0.003 wide.
  Case slant{"a slanting band", {}};
  for (int i = 0; i < 5000; ++i) {
    const double t = uniform(-1, 1), across = uniform(0, 0.002);
    slant.walls.push_back({t + across, t - across + 0.3, t + across + 0.001, t - across + 0.301});
  }
  cases.push_back(slant);
  Case stacked{"walls stacked on one another", {}};
  for (int i = 0; i < 3000; ++i) {
    // Three spots are shared by 1000 walls each, and the last is a wall of no length. Identical
    // walls tie exactly, so the index reported shows whether the tie was settled as in the plain
    // search.
    const Wall spots[] = {{0.2, 0.5, 0.3, 0.5}, {-0.4, -0.6, -0.4, -0.5}, {0.7, 0.7, 0.7, 0.7}};
    stacked.walls.push_back(spots[i % 3]);
  }
  cases.push_back(stacked);
  Case far{"a cluster and walls far off", {}};
  for (int i = 0; i < 3000; ++i) {
    const double x = uniform(0.4, 0.5), y = uniform(0.4, 0.5);
    far.walls.push_back({x, y, x + 0.001, y});
  }
  // The cluster is 0.1 wide and the farthest wall ten million away, so cells of one size cannot
  // suit both.
  for (double d : {1e3, -1e5, 1e7}) far.walls.push_back({d, -d, d + 1, -d});
  far.walls.push_back({kInf, 0, 0, 1});
  far.walls.push_back({0.45, kNaN, 0.46, 0.45});
  cases.push_back(far);

  ShipModel ship;
  for (int h = 0; h < 7; ++h) ship.hullPoints.push_back({0.02 + 0.003 * h, 51.4 * h});
  // Below the walls, through them, far from all of them, and by a wall far
  // off from the others.
  std::vector<std::vector<FlightPose>> paths(4);
  for (int k = 0; k < 25; ++k) {
    paths[0].push_back({10 * k, {}, {-0.5 + 0.03 * k, -0.5, 0, 0, 9.0 * k, 0}});
    // This diagonal runs parallel to the slanting band, about 0.21 from it, so a great many walls
    // there are almost equally near.
    paths[1].push_back({10 * k, {}, {-1 + 0.08 * k, -1 + 0.08 * k, 0, 0, 13.0 * k, 0}});
    paths[2].push_back({10 * k, {}, {30.0 + k, -20, 0, 0, 0, 0}});
    // Starts 0.2 above the middle of the wall from (1000, -1000) to (1001, -1000) and slides past
    // its left end to x 998.1, so in the last case the nearest wall is one of those far off.
    paths[3].push_back({10 * k, {}, {1000.5 - 0.1 * k, -999.8, 0, 0, 0, 0}});
  }
  for (const Case& c : cases) {
    Level level;
    level.walls = c.walls;
    for (std::size_t p = 0; p < paths.size(); ++p) {
      SCOPED_TRACE(c.name + ", path " + std::to_string(p));
      const ClosestApproach near = closestApproach(level, ship, paths[p]);
      // Each case holds walls with finite ends, so there is always something to find, even beside
      // the infinite and NaN walls.
      ASSERT_TRUE(near.found);
      expectSameApproach(near, plain::closestApproach(level, ship, paths[p]));
      expectSameApproach(closestApproach(level, ShipModel{}, paths[p]),
                         plain::closestApproach(level, ShipModel{}, paths[p]));
    }
  }
}

TEST(WallSearch, ClosestApproachTiesAndWallsOutOfRange) {
  ShipModel nose;
  nose.hullPoints.push_back({0.03, 90});
  // The poses differ in x alone. A level wall spanning both x 0 and x 0.5 is therefore equally
  // near to each, and the earlier, at 10 ms, must win. The wall from 0.45 to 0.55 lies above the
  // second pose only, which gives 20 ms.
  const std::vector<FlightPose> twoPoses = {{10, {}, {0, 0, 0, 0, 0, 0}},
                                            {20, {}, {0.5, 0, 0, 0, 0, 0}}};
  struct Case {
    const char* name;
    std::vector<Wall> walls;
    bool found;
    double distance;
    std::size_t wall;
    std::int64_t ms;
  };
  // Each level has at least four walls, so that the grid answers; the
  // padding lies far off.
  const Wall far{50, 50, 51, 50};
  const Case cases[] = {
      // The nose at y 0.03 of both poses; the walls at y 0.26.
      {"equal walls: the first in the file",
       {far, {-1, 0.26, 1, 0.26}, {-1, 0.26, 1, 0.26}, far},
       true,
       0.23,
       1,
       10},
      {"equal poses: the earlier", {far, far, {-2, 0.26, 2, 0.26}, far}, true, 0.23, 2, 10},
      {"a wall out of range first",
       {{kNaN, 0, 1, 1}, {0.45, 0.26, 0.55, 0.26}, far, far},
       true,
       0.23,
       1,
       20},
      {"every wall out of range",
       {{kNaN, 0, 1, 1}, {0, kNaN, 1, 1}, {kNaN, kNaN, 0, 0}, {1, 1, kNaN, 0}},
       false,
       0,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level level;
    level.walls = c.walls;
    const ClosestApproach near = closestApproach(level, nose, twoPoses);
    expectSameApproach(near, plain::closestApproach(level, nose, twoPoses));
    EXPECT_EQ(near.found, c.found);
    // The zeros in a case that finds nothing are fillers; what such a result holds is checked
    // against the plain search above.
    if (!c.found) continue;
    // 0.26 - 0.03 need not round to the same double as 0.23, hence the tolerance; exact agreement
    // was already checked against the plain search.
    EXPECT_NEAR(near.distance, c.distance, 1e-12);
    EXPECT_EQ(near.wall, c.wall);
    EXPECT_EQ(near.ms, c.ms);
  }
}

}  // namespace
