#include "pilot/segment_distance.h"

#include <algorithm>
#include <cmath>

namespace {

// Where a-b and c-d cross properly, by their parameters along each.
bool crossing(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d, PlanePoint& at) {
  const double rx = b.x - a.x, ry = b.y - a.y;  // a + s r
  const double qx = d.x - c.x, qy = d.y - c.y;  // c + u q
  const double denom = rx * qy - ry * qx;
  if (denom == 0) return false;  // parallel: the end distances decide
  const double ex = c.x - a.x, ey = c.y - a.y;
  const double s = (ex * qy - ey * qx) / denom;
  const double u = (ex * ry - ey * rx) / denom;
  if (!(s >= 0 && s <= 1 && u >= 0 && u <= 1)) return false;
  at = {a.x + s * (b.x - a.x), a.y + s * (b.y - a.y)};
  return true;
}

}  // namespace

PlanePoint nearestOnSegment(PlanePoint p, PlanePoint a, PlanePoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  if (length2 == 0) return a;
  const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
  return {a.x + t * dx, a.y + t * dy};
}

double pointSegmentDistance(PlanePoint p, PlanePoint a, PlanePoint b) {
  const PlanePoint q = nearestOnSegment(p, a, b);
  return std::hypot(p.x - q.x, p.y - q.y);
}

double segmentDistance(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d, PlanePoint* onCD) {
  PlanePoint at;
  if (crossing(a, b, c, d, at)) {
    if (onCD) *onCD = at;
    return 0;
  }
  // Apart, the nearest pair has an end of one of the segments in it.
  double best = pointSegmentDistance(a, c, d);
  PlanePoint bestOnCD = nearestOnSegment(a, c, d);
  auto consider = [&](double distance, PlanePoint point) {
    if (distance < best) {
      best = distance;
      bestOnCD = point;
    }
  };
  consider(pointSegmentDistance(b, c, d), nearestOnSegment(b, c, d));
  consider(pointSegmentDistance(c, a, b), c);
  consider(pointSegmentDistance(d, a, b), d);
  if (onCD) *onCD = bestOnCD;
  return best;
}
