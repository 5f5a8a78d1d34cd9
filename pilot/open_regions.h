// The parts of a level that paths keeping a given room from every wall can
// join. The plane about some points is cut into small square cells; a cell
// is closed when it lies wholly within the room of one wall, and open cells
// join their eight neighbours into regions. A straight path that keeps the
// room passes through open cells only, so two points in different regions
// have no such path, however many legs it has. Two points in one region may
// still have none: the cells are coarser than the walls.
#pragma once

#include <cstdint>
#include <vector>

#include "content/content_records.h"
#include "pilot/segment_distance.h"

class OpenRegions {
 public:
  static constexpr std::uint32_t kUnknown = UINT32_MAX;

  // Regions for paths that keep `room` (world units), over the box of
  // `points`. When the walls or points are out of range, or the cells would
  // be too many, every point's region is kUnknown.
  OpenRegions(const std::vector<Wall>& walls, double room, const std::vector<PlanePoint>& points);

  // The region of a point of the box, or kUnknown when none is known.
  std::uint32_t regionOf(PlanePoint p) const;

 private:
  bool cellOf(PlanePoint p, int& column, int& row) const;

  double originX_ = 0, originY_ = 0, size_ = 0, inverse_ = 0;
  int columns_ = 0, rows_ = 0;
  std::vector<std::uint32_t> region_;  // per cell, row-major; kUnknown: closed
};
