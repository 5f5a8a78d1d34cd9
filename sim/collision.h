// Whether the ship's hull probes touch a wall or the finish gate. A hull
// probe is the segment from the ship's centre to one of its hull points,
// placed by the current pose. None of these change anything.
#pragma once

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
