// Bitwise comparison of content records, NaN-safe: two records are the same
// when every number has the same bits.
#pragma once

#include <bit>
#include <cstdint>

#include "content/content_records.h"

// NaN-safe: two doubles are the same when their bits are.
inline bool sameBits(double a, double b) {
  // Plain == would call a NaN different from itself and 0.0 equal to -0.0; comparing the bits
  // reverses both.
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

inline bool sameWall(const Wall& a, const Wall& b) {
  return sameBits(a.x1, b.x1) && sameBits(a.y1, b.y1) && sameBits(a.x2, b.x2) &&
         sameBits(a.y2, b.y2);
}

// The wall counts are compared first, so the loop can index both lists. Order matters: the same
// walls listed differently, or one wall with its ends swapped, make a different level.
inline bool sameLevel(const Level& a, const Level& b) {
  if (!sameBits(a.scale, b.scale) || !sameBits(a.startX, b.startX) ||
      !sameBits(a.startY, b.startY) || !sameWall(a.finish, b.finish) ||
      a.walls.size() != b.walls.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.walls.size(); ++i) {
    if (!sameWall(a.walls[i], b.walls[i])) return false;
  }
  return true;
}

// Colours are compared with ==, the measures by their bits.
inline bool sameCone(const FlameCone& a, const FlameCone& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue &&
         sameBits(a.anchorX, b.anchorX) && sameBits(a.anchorY, b.anchorY) &&
         sameBits(a.baseRadius, b.baseRadius) && sameBits(a.topRadius, b.topRadius) &&
         sameBits(a.length, b.length);
}

inline bool sameFace(const ShipFace& a, const ShipFace& b) {
  if (a.vertexCount != b.vertexCount || a.red != b.red || a.green != b.green || a.blue != b.blue) {
    return false;
  }
  // All four slots are compared whatever vertexCount says, so a leftover value in an unused slot
  // makes two faces differ.
  for (int i = 0; i < 4; ++i) {
    if (!sameBits(a.xs[i], b.xs[i]) || !sameBits(a.ys[i], b.ys[i]) || !sameBits(a.zs[i], b.zs[i])) {
      return false;
    }
  }
  for (int i = 0; i < 3; ++i) {
    if (!sameBits(a.normal[i], b.normal[i])) return false;
  }
  return true;
}

// Faces and hull points must match in number and in order; the counts are checked before either
// loop indexes the second ship.
inline bool sameShip(const ShipModel& a, const ShipModel& b) {
  if (!sameCone(a.mainFlame, b.mainFlame) || !sameCone(a.sideFlame, b.sideFlame) ||
      a.faces.size() != b.faces.size() || a.hullPoints.size() != b.hullPoints.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.faces.size(); ++i) {
    if (!sameFace(a.faces[i], b.faces[i])) return false;
  }
  // Distance and bearing are compared as stored, so bearings a full turn apart differ although
  // they point the same way.
  for (std::size_t i = 0; i < a.hullPoints.size(); ++i) {
    if (!sameBits(a.hullPoints[i].distance, b.hullPoints[i].distance) ||
        !sameBits(a.hullPoints[i].bearing, b.hullPoints[i].bearing)) {
      return false;
    }
  }
  return true;
}
