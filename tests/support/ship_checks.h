// Checks on the ship that the fuzz targets and the long runs share.
#pragma once

#include <cmath>

#include "sim/game_session.h"

inline bool finite(const ShipState& s) {
  return std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.vx) && std::isfinite(s.vy) &&
         std::isfinite(s.angle) && std::isfinite(s.spin);
}

// The ship where resetShip puts it: at the level's start, at rest, with the
// controls released.
inline bool atStart(const GameSession& g) {
  const ShipState& s = g.state;
  return s.x == g.level.startX && s.y == g.level.startY && s.vx == 0 && s.vy == 0 && s.angle == 0 &&
         s.spin == 0 && g.controls.thrust == 0 && g.controls.turn == 0;
}
