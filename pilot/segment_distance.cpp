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

// Within these bounds no square below overflows or loses a distance near
// the room to underflow.
constexpr double kLargest = 1e140, kSmallestRoom = 1e-140;
// The square of a distance and its square root's square differ by a few
// units in the last place; well beyond this share the squares alone decide.
constexpr double kSquareBand = 1e-12;

bool inRange(PlanePoint p) { return std::fabs(p.x) < kLargest && std::fabs(p.y) < kLargest; }

// pointSegmentDistance(p, a, b) < room, for coordinates and a room in range.
bool pointNearerThan(PlanePoint p, PlanePoint a, PlanePoint b, double room) {
  const PlanePoint q = nearestOnSegment(p, a, b);
  const double dx = p.x - q.x, dy = p.y - q.y;
  const double square = dx * dx + dy * dy, roomSquare = room * room;
  if (square < roomSquare * (1 - kSquareBand)) return true;
  if (square > roomSquare * (1 + kSquareBand)) return false;
  return std::hypot(dx, dy) < room;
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

bool segmentsNearerThan(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d, double room) {
  // Out of range, or a room not a number: the distance itself decides.
  if (!(inRange(a) && inRange(b) && inRange(c) && inRange(d) && room >= kSmallestRoom &&
        room < kLargest))
    return segmentDistance(a, b, c, d) < room;
  // In range no distance is NaN, so the least is below the room when any
  // one is; the wall's ends first, as a path's blocker is mostly a wall end
  // near its corner.
  PlanePoint at;
  return pointNearerThan(c, a, b, room) || pointNearerThan(d, a, b, room) ||
         pointNearerThan(a, c, d, room) || pointNearerThan(b, c, d, room) ||
         crossing(a, b, c, d, at);
}
