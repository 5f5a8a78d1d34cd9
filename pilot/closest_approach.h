// How close a flown path comes to the walls: the designer's measure of how
// tight a flight is.
#pragma once

#include <cstddef>
#include <vector>

#include "pilot/flight_timeline.h"

struct ClosestApproach {
  bool found = false;           // false when there are no walls or no poses
  bool fromCentre = false;      // the ship has no hull points: measured from its centre
  double distance = 0;          // world units
  std::size_t wall = 0;         // 0-based
  std::size_t hullPoint = 0;    // 0-based, unless fromCentre
  double wallX = 0, wallY = 0;  // the nearest point of the wall, world units
  std::int64_t ms = 0;          // when
};

// The least distance from any hull probe (the segment from the ship's
// centre to a hull point) to any wall over the poses of `path`.
ClosestApproach closestApproach(const Level& level, const ShipModel& ship,
                                const std::vector<FlightPose>& path);
