#include "sim/collision.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

// The portable lanes can be chosen on x86-64 too (GLIDRAX_PORTABLE_LANES), so
// that the branch other processors take is built and tested here as well.
#if defined(__SSE2__) && !defined(GLIDRAX_PORTABLE_LANES)
#define GLIDRAX_SSE2_LANES 1
#include <emmintrin.h>
#endif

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
constexpr std::size_t kProbeGroup = PoseProbes::kHeld;

// Two lanes of doubles, one SSE2 register on x86-64. Lane arithmetic is plain
// IEEE double arithmetic, so every lane computes exactly what the scalar
// expression would.
typedef double Lanes __attribute__((vector_size(2 * sizeof(double))));
constexpr std::size_t kLanes = 2;
constexpr std::size_t kChunkLanes = kWallChunk / kLanes;

// The parts of the test that depend on the wall and the ship's centre but not
// on the probe, for one chunk of walls side by side. Each value is the same
// expression as in touches(), so every product the inner loop forms is
// bit-identical to the one touches() forms.
struct WallChunk {
  Lanes x1[kChunkLanes], y1[kChunkLanes];  // first end
  Lanes dx[kChunkLanes], dy[kChunkLanes];  // x2 - x1, y2 - y1
  Lanes s1[kChunkLanes];                   // side of the centre
  Lanes ax[kChunkLanes], ay[kChunkLanes];  // x1 - cx, y1 - cy
  Lanes bx[kChunkLanes], by[kChunkLanes];  // x2 - cx, y2 - cy
};

// Fills the first lanesFor(count) lanes of the chunk, for `count` walls.
std::size_t lanesFor(std::size_t count) { return (count + kLanes - 1) / kLanes; }

void fillChunk(WallChunk& c, const Wall* walls, std::size_t count, double cx, double cy) {
  const Lanes vcx = {cx, cx}, vcy = {cy, cy};
  const Wall none;
  const std::size_t lanes = lanesFor(count);
  for (std::size_t j = 0; j < lanes; ++j) {
    const std::size_t i = j * kLanes;
    const Wall& a = walls[i];
    const Wall& b = i + 1 < count ? walls[i + 1] : none;
    const Lanes x1 = {a.x1, b.x1}, y1 = {a.y1, b.y1}, x2 = {a.x2, b.x2}, y2 = {a.y2, b.y2};
    const Lanes dx = x2 - x1, dy = y2 - y1;
    c.x1[j] = x1;
    c.y1[j] = y1;
    c.dx[j] = dx;
    c.dy[j] = dy;
    c.s1[j] = (vcx - x1) * dy - (vcy - y1) * dx;
    c.ax[j] = x1 - vcx;
    c.ay[j] = y1 - vcy;
    c.bx[j] = x2 - vcx;
    c.by[j] = y2 - vcy;
  }
  // An odd count leaves one lane over: padding that every probe with a
  // finite end is separated from (s1 = 1, s2 = +inf).
  if (count % kLanes != 0) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const std::size_t j = count / kLanes, k = count % kLanes;
    c.x1[j][k] = -kInf;
    c.y1[j][k] = 0;
    c.dx[j][k] = 0;
    c.dy[j][k] = 1;
    c.s1[j][k] = 1;
  }
}

// Whether some wall of the chunk is separated from the probe by neither
// product. A yes is only a candidate: segments on one line still need
// touches(), which the caller then asks wall by wall.
bool anyUnseparated(const WallChunk& c, std::size_t lanes, double px, double py, double qx,
                    double qy) {
  const Lanes vpx = {px, px}, vpy = {py, py}, vqx = {qx, qx}, vqy = {qy, qy};
#if defined(GLIDRAX_SSE2_LANES)
  const Lanes zero = {0, 0};
  // Ands the lane masks of "a product separates" (all bits set where it
  // does; a comparison with NaN is false, so a NaN product does not).
  // Written with SSE2 operations because GCC turns and-ing the masks of
  // plain vector comparisons into element-by-element scalar code.
  __m128d separated = _mm_castsi128_pd(_mm_set1_epi32(-1));
  for (std::size_t j = 0; j < lanes; ++j) {
    const Lanes s2 = (vpx - c.x1[j]) * c.dy[j] - (vpy - c.y1[j]) * c.dx[j];
    const Lanes r1 = c.ax[j] * vqy - c.ay[j] * vqx;
    const Lanes r2 = c.bx[j] * vqy - c.by[j] * vqx;
    separated = _mm_and_pd(
        separated, _mm_or_pd(_mm_cmpgt_pd(c.s1[j] * s2, zero), _mm_cmpgt_pd(r1 * r2, zero)));
  }
  return _mm_movemask_pd(separated) != 3;
#else
  bool open = false;
  for (std::size_t j = 0; j < lanes; ++j) {
    const Lanes s2 = (vpx - c.x1[j]) * c.dy[j] - (vpy - c.y1[j]) * c.dx[j];
    const Lanes r1 = c.ax[j] * vqy - c.ay[j] * vqx;
    const Lanes r2 = c.bx[j] * vqy - c.by[j] * vqx;
    const Lanes p = c.s1[j] * s2, q = r1 * r2;
    for (std::size_t k = 0; k < kLanes; ++k) open |= !(p[k] > 0) && !(q[k] > 0);
  }
  return open;
#endif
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

PoseProbes::PoseProbes(const GameSession& session)
    : session_(&session), held_(std::min(kHeld, session.ship.hullPoints.size())) {
  for (std::size_t k = 0; k < held_; ++k)
    points_[k] = probePoint(session.state, session.ship.hullPoints[k]);
}

ProbePoint PoseProbes::at(std::size_t k) const {
  return k < held_ ? points_[k] : probePoint(session_->state, session_->ship.hullPoints[k]);
}

bool hitsWall(const GameSession& session) { return hitsWall(session, PoseProbes(session)); }

bool hitsWall(const GameSession& session, const PoseProbes& pose) {
  const std::vector<Wall>& walls = session.level.walls;
  const std::vector<HullPoint>& hull = session.ship.hullPoints;
  if (walls.empty() || hull.empty()) return false;
  const double cx = session.state.x, cy = session.state.y;

  ProbePoint probes[kProbeGroup];
  WallChunk chunk;
  for (std::size_t h0 = 0; h0 < hull.size(); h0 += kProbeGroup) {
    const std::size_t probeCount = std::min(kProbeGroup, hull.size() - h0);
    for (std::size_t k = 0; k < probeCount; ++k) probes[k] = pose.at(h0 + k);

    for (std::size_t w0 = 0; w0 < walls.size(); w0 += kWallChunk) {
      const std::size_t wallCount = std::min(kWallChunk, walls.size() - w0);
      const Wall* first = walls.data() + w0;
      fillChunk(chunk, first, wallCount, cx, cy);
      const std::size_t lanes = lanesFor(wallCount);
      for (std::size_t k = 0; k < probeCount; ++k) {
        const ProbePoint& p = probes[k];
        if (!anyUnseparated(chunk, lanes, p.px, p.py, p.px - cx, p.py - cy)) continue;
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
  return crossesFinish(session, PoseProbes(session));
}

bool crossesFinish(const GameSession& session, const PoseProbes& pose) {
  const Wall& f = session.level.finish;
  for (std::size_t k = 0; k < session.ship.hullPoints.size(); ++k) {
    const ProbePoint p = pose.at(k);
    if (segmentsCross(session, f.x1, f.y1, f.x2, f.y2, p.px, p.py)) return true;
  }
  return false;
}
