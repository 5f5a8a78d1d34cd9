#include "sim/collision.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace {

// Segments that lie on one line share a point exactly when their bounding
// boxes overlap. Only comparisons, so the answer is exact, and it covers a
// wall or a probe of zero length as well.
bool boxesOverlap(double ax1, double ay1, double ax2, double ay2, double bx1, double by1,
                  double bx2, double by2) {
  return std::min(ax1, ax2) <= std::max(bx1, bx2) && std::min(bx1, bx2) <= std::max(ax1, ax2) &&
         std::min(ay1, ay2) <= std::max(by1, by2) && std::min(by1, by2) <= std::max(ay1, ay2);
}

// The wall (x1, y1)-(x2, y2) against the probe (cx, cy)-(px, py). Only a
// product strictly above 0 separates; a zero or NaN product touches, except
// that segments on one line (all four orientations exactly 0) must overlap.
bool touches(double cx, double cy, double px, double py, double x1, double y1, double x2,
             double y2) {
  const double s1 = (cx - x1) * (y2 - y1) - (cy - y1) * (x2 - x1);
  const double s2 = (px - x1) * (y2 - y1) - (py - y1) * (x2 - x1);
  if (s1 * s2 > 0) return false;
  const double r1 = (x1 - cx) * (py - cy) - (y1 - cy) * (px - cx);
  const double r2 = (x2 - cx) * (py - cy) - (y2 - cy) * (px - cx);
  if (r1 * r2 > 0) return false;
  if (s1 == 0 && s2 == 0 && r1 == 0 && r2 == 0) {
    return boxesOverlap(x1, y1, x2, y2, cx, cy, px, py);
  }
  return true;
}

// hitsWall works through the walls in chunks of this many, and the hull
// points in groups of this many, with fixed buffers: a step allocates nothing.
constexpr std::size_t kWallChunk = 128;
constexpr std::size_t kProbeGroup = 32;

// The parts of the test that depend on the wall and the ship's centre but not
// on the probe, one chunk of walls side by side, so the inner loop runs over
// plain arrays. Each value is the same expression as in touches(), so every
// product below is bit-identical to the one touches() computes.
struct WallChunk {
  double x1[kWallChunk], y1[kWallChunk];  // first end
  double dx[kWallChunk], dy[kWallChunk];  // x2 - x1, y2 - y1
  double s1[kWallChunk];                  // side of the centre
  double ax[kWallChunk], ay[kWallChunk];  // x1 - cx, y1 - cy
  double bx[kWallChunk], by[kWallChunk];  // x2 - cx, y2 - cy
};

void fillChunk(WallChunk& c, const Wall* walls, std::size_t count, double cx, double cy) {
  for (std::size_t i = 0; i < count; ++i) {
    const Wall& w = walls[i];
    c.x1[i] = w.x1;
    c.y1[i] = w.y1;
    c.dx[i] = w.x2 - w.x1;
    c.dy[i] = w.y2 - w.y1;
    c.s1[i] = (cx - w.x1) * c.dy[i] - (cy - w.y1) * c.dx[i];
    c.ax[i] = w.x1 - cx;
    c.ay[i] = w.y1 - cy;
    c.bx[i] = w.x2 - cx;
    c.by[i] = w.y2 - cy;
  }
  // Padding that any probe with a finite end is separated from (s1 = 1,
  // s2 = +inf), so the inner loop always runs the whole chunk.
  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (std::size_t i = count; i < kWallChunk; ++i) {
    c.x1[i] = -kInf;
    c.y1[i] = 0;
    c.dx[i] = 0;
    c.dy[i] = 1;
    c.s1[i] = 1;
    c.ax[i] = c.ay[i] = c.bx[i] = c.by[i] = 0;
  }
}

// Whether some wall of the chunk is not separated from the probe by either
// product. An answer of yes is only a candidate: the collinear case still
// needs touches(), which the caller asks.
bool anyUnseparated(const WallChunk& c, double px, double py, double qx, double qy) {
  unsigned long open = 0;
  for (std::size_t i = 0; i < kWallChunk; ++i) {
    const double s2 = (px - c.x1[i]) * c.dy[i] - (py - c.y1[i]) * c.dx[i];
    const double r1 = c.ax[i] * qy - c.ay[i] * qx;
    const double r2 = c.bx[i] * qy - c.by[i] * qx;
    open |= static_cast<unsigned long>(!(c.s1[i] * s2 > 0) & !(r1 * r2 > 0));
  }
  return open != 0;
}

}  // namespace

ProbePoint probePoint(const ShipState& state, const HullPoint& h) {
  const double t = ((state.angle + h.bearing) / 180) * kPi;
  return {state.x + h.distance * std::cos(t), state.y + h.distance * std::sin(t)};
}

bool segmentsCross(const GameSession& session, double x1, double y1, double x2, double y2,
                   double px, double py) {
  return touches(session.state.x, session.state.y, px, py, x1, y1, x2, y2);
}

bool hitsWall(const GameSession& session) {
  const std::vector<Wall>& walls = session.level.walls;
  const std::vector<HullPoint>& hull = session.ship.hullPoints;
  if (walls.empty() || hull.empty()) return false;
  const double cx = session.state.x, cy = session.state.y;

  ProbePoint probes[kProbeGroup];
  WallChunk chunk;
  for (std::size_t h0 = 0; h0 < hull.size(); h0 += kProbeGroup) {
    const std::size_t probeCount = std::min(kProbeGroup, hull.size() - h0);
    for (std::size_t k = 0; k < probeCount; ++k)
      probes[k] = probePoint(session.state, hull[h0 + k]);

    for (std::size_t w0 = 0; w0 < walls.size(); w0 += kWallChunk) {
      const std::size_t wallCount = std::min(kWallChunk, walls.size() - w0);
      const Wall* first = walls.data() + w0;
      fillChunk(chunk, first, wallCount, cx, cy);
      for (std::size_t k = 0; k < probeCount; ++k) {
        const ProbePoint& p = probes[k];
        if (!anyUnseparated(chunk, p.px, p.py, p.px - cx, p.py - cy)) continue;
        for (std::size_t i = 0; i < wallCount; ++i) {
          const Wall& w = first[i];
          if (touches(cx, cy, p.px, p.py, w.x1, w.y1, w.x2, w.y2)) return true;
        }
      }
    }
  }
  return false;
}

bool crossesFinish(const GameSession& session) {
  const Wall& f = session.level.finish;
  for (const HullPoint& h : session.ship.hullPoints) {
    const ProbePoint p = probePoint(session.state, h);
    if (segmentsCross(session, f.x1, f.y1, f.x2, f.y2, p.px, p.py)) return true;
  }
  return false;
}
