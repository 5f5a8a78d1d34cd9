// The steering law itself, one decision at a time: it thrusts towards a
// point ahead, turns towards one beside, turns round to brake short of a
// stop it is rushing at, moves on once at rest there, and brakes later when
// it believes the ship brakes harder.
#include <gtest/gtest.h>

#include <vector>

#include "pilot/braking.h"
#include "pilot/route_steering.h"

namespace {

constexpr double kScale = 100;  // level-file units per world unit in these routes

FlightKeys decide(SteeringState& steering, const std::vector<RoutePoint>& route,
                  const ShipState& ship, const SteeringModel& model = {}) {
  return steerAlongRoute(steering, route, kScale, ship, {}, 120, 12, model);
}

TEST(SteeringLaw, ThrustsTowardsAPointAheadAndTurnsTowardsOneBeside) {
  struct Case {
    const char* what;
    RoutePoint target;
    FlightKeys keys;
  };
  // The ship at rest at the origin, heading 0: it thrusts along +y; a
  // left spin turns it towards -x.
  for (const Case& c : {Case{"ahead", {false, 0, 50}, {true, false, false}},
                        Case{"to the left", {false, -50, 0}, {false, true, false}},
                        Case{"to the right", {false, 50, 0}, {false, false, true}},
                        Case{"behind", {false, 0, -50}, {false, true, false}}}) {
    const ShipState ship{};
    SteeringState steering = startSteering(ship);
    const FlightKeys keys = decide(steering, {c.target}, ship);
    EXPECT_EQ(keys.up, c.keys.up) << c.what;
    // Behind, either spin turns it round; the law picks one and holds it.
    if (c.target.y < 0)
      EXPECT_TRUE(keys.left != keys.right) << c.what;
    else
      EXPECT_TRUE(keys.left == c.keys.left && keys.right == c.keys.right) << c.what;
  }
}

// A spin held as long as a first-timer's least gap overshoots a small
// turn; waiting instead would look cheaper at every decision, and the ship
// would never leave the start.
TEST(SteeringLaw, ALongLeastGapStillTurnsTowardsAPointOffToOneSide) {
  const ShipState ship{};
  for (const double holdMs : {120.0, 250.0, 400.0}) {
    SteeringState steering = startSteering(ship);
    const FlightKeys keys =
        steerAlongRoute(steering, {{true, 12, 30}, {false, 12, 90}}, kScale, ship, {}, holdMs, 12);
    EXPECT_TRUE(keys.right) << holdMs;
    EXPECT_FALSE(keys.up) << holdMs;
  }
}

TEST(SteeringLaw, TurnsRoundToBrakeShortOfAStopItRushesAt) {
  // Heading +y at cruise speed, with the stop 0.1 world units ahead: far
  // less than a stop from that speed takes, so no more thrust forwards.
  ShipState ship{};
  ship.vy = kCruiseSpeed;
  SteeringState steering = startSteering(ship);
  const std::vector<RoutePoint> route{{true, 0, 10}, {false, 0, 90}};
  const FlightKeys keys = decide(steering, route, ship);
  EXPECT_FALSE(keys.up);
  EXPECT_TRUE(keys.left || keys.right);
  // Turned round, it burns against the motion.
  ship.angle = 180;
  SteeringState turned = startSteering(ship);
  turned.aim = 180;
  EXPECT_TRUE(decide(turned, route, ship).up);
}

TEST(SteeringLaw, MovesOnOnlyOnceAtRestAtAStop) {
  const std::vector<RoutePoint> route{{true, 0, 10}, {false, 0, 90}};
  ShipState ship{};
  ship.y = 0.1 - kStopReach / 2;
  ship.vy = 1e-3;  // there, but still moving fast
  SteeringState steering = startSteering({});
  decide(steering, route, ship);
  EXPECT_EQ(steering.next, 0u);
  ship.vy = 0;
  decide(steering, route, ship);
  EXPECT_EQ(steering.next, 1u);
  EXPECT_DOUBLE_EQ(steering.fromY, 0.1);
}

TEST(SteeringLaw, APilotWhoBelievesTheShipBrakesHarderBrakesLater) {
  EXPECT_GT(brakingSpeed(1, kFlipMs, 4 * kThrust), brakingSpeed(1, kFlipMs));
  EXPECT_EQ(brakingSpeed(-0.1, kFlipMs), 0);
  // At the speed from which the real ship can just stop in time, the pilot
  // who judges it right thrusts no more; one who believes in four times the
  // thrust still pushes on.
  const double distance = 1;
  ShipState ship{};
  ship.vy = brakingSpeed(distance, kFlipMs);
  const std::vector<RoutePoint> route{{true, 0, distance * kScale}, {false, 0, 190}};
  SteeringModel judged, overrated;
  judged.topSpeed = overrated.topSpeed = 1;  // only the braking curve holds them back
  overrated.thrust = 4 * kThrust;
  SteeringState right = startSteering(ship), wrong = startSteering(ship);
  EXPECT_FALSE(decide(right, route, ship, judged).up);
  EXPECT_TRUE(decide(wrong, route, ship, overrated).up);
}

}  // namespace
