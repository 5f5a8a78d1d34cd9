// Distances between points and segments in the plane: how close the ship
// comes to a wall, and how much room a path leaves.
#pragma once

struct PlanePoint {
  double x = 0, y = 0;
};

// The point of segment a-b nearest to p.
PlanePoint nearestOnSegment(PlanePoint p, PlanePoint a, PlanePoint b);

double pointSegmentDistance(PlanePoint p, PlanePoint a, PlanePoint b);

// The distance between segments a-b and c-d: 0 when they meet. `onCD`, when
// given, receives the point of c-d that is nearest.
double segmentDistance(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d,
                       PlanePoint* onCD = nullptr);

// segmentDistance(a, b, c, d) < room, the same answer for every input, but
// without square roots where the squares of the distances tell.
bool segmentsNearerThan(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d, double room);
