// Whether the ship's hull probes touch a wall or the finish gate. A hull
// probe is the segment from the ship's centre to one of its hull points,
// placed by the current pose. None of these change anything.
#pragma once

#include <cstddef>

#include "sim/game_session.h"

struct ProbePoint {
  double px = 0, py = 0;
};

// The far end of the probe of hull point `h` at the ship's current pose.
ProbePoint probePoint(const ShipState& state, const HullPoint& h);

// Whether the wall (x1, y1)-(x2, y2) touches or crosses the probe from the
// ship's centre to (px, py).
bool segmentsCross(const GameSession& session, double x1, double y1, double x2, double y2,
                   double px, double py);

bool hitsWall(const GameSession& session);
bool crossesFinish(const GameSession& session);

// The probe points of the first hull points at the ship's pose when made:
// the flight step finds them once and asks both rules with them, as long as
// the pose stays. Each is exactly what probePoint gives.
class PoseProbes {
 public:
  static constexpr std::size_t kHeld = 32;
  explicit PoseProbes(const GameSession& session);
  // The probe point of hull point k: held, or found again beyond the held.
  ProbePoint at(std::size_t k) const;

 private:
  const GameSession* session_;
  std::size_t held_ = 0;
  ProbePoint points_[kHeld];
};

// The same answers as above, with the probe points of the current pose.
bool hitsWall(const GameSession& session, const PoseProbes& probes);
bool crossesFinish(const GameSession& session, const PoseProbes& probes);
