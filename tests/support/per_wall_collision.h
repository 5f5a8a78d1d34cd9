// The wall rule in its plain form: every wall against every hull probe, the
// probe point worked out again for each wall. The flight step computes the
// probe points once per step; this is what its answers are held to.
#pragma once

#include "sim/collision.h"
#include "sim/game_session.h"

inline bool hitsWallPerWall(const GameSession& s) {
  for (const Wall& w : s.level.walls) {
    for (const HullPoint& h : s.ship.hullPoints) {
      const ProbePoint p = probePoint(s.state, h);
      if (segmentsCross(s, w.x1, w.y1, w.x2, w.y2, p.px, p.py)) return true;
    }
  }
  return false;
}
