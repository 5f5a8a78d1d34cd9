// The content the game plays with, in world units: a level of straight walls
// with a finish gate, and the ship's faces, exhaust cones and collision probes.
#pragma once

#include <cstdint>
#include <vector>

struct Wall {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct Level {
  double scale = 0;  // level-file units per world unit
  double startX = 0, startY = 0;
  std::vector<Wall> walls;
  Wall finish;
};

struct ShipFace {
  std::int32_t vertexCount = 0;  // 3: triangle, 4: quad; stored as read
  double xs[4] = {};
  double ys[4] = {};
  double zs[4] = {};
  double normal[3] = {};  // as read: neither scaled nor normalised
  std::uint8_t red = 0, green = 0, blue = 0;
};

struct FlameCone {
  std::uint8_t red = 0, green = 0, blue = 0;
  double anchorX = 0, anchorY = 0;
  double baseRadius = 0;
  double topRadius = 0;
  double length = 0;
};

// A collision probe runs from the ship's centre to this point, which lies at
// `distance` along `bearing` degrees from the ship's +x axis towards +y.
struct HullPoint {
  double distance = 0;
  double bearing = 0;
};

struct ShipModel {
  std::vector<ShipFace> faces;
  FlameCone mainFlame;
  FlameCone sideFlame;
  std::vector<HullPoint> hullPoints;
};
