#include "pilot/open_regions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Beyond these the regions are not worth their cost: every point's region
// is then unknown, and the search goes on without them.
constexpr std::size_t kMostCells = std::size_t{1} << 22;
constexpr std::size_t kMostCornerTests = std::size_t{1} << 25;
// A cell is closed only when it lies this share of the coordinates' size
// deeper within the room than rounding could ever reach.
constexpr double kRoundingMargin = 1e-9;

bool finite(const Wall& w) {
  return std::isfinite(w.x1) && std::isfinite(w.y1) && std::isfinite(w.x2) && std::isfinite(w.y2);
}

// The cell at `at` cells from the first, held to the first and the last.
int cellIndex(double at, int count) {
  return static_cast<int>(std::clamp(std::floor(at), 0.0, static_cast<double>(count - 1)));
}

}  // namespace

OpenRegions::OpenRegions(const std::vector<Wall>& walls, double room,
                         const std::vector<PlanePoint>& points) {
  if (!(room > 0) || !std::isfinite(room) || points.empty()) return;
  double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (const PlanePoint& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const double width = maxX - minX, height = maxY - minY;
  if (!std::isfinite(width) || !std::isfinite(height)) return;
  // Cells of an eighth of the room close a gap up to about 1.7 times the
  // room wide, of the twice the room that a path through it needs.
  double size = room / 8;
  while (std::isfinite(size) && (width / size + 1) * (height / size + 1) > double{kMostCells})
    size *= 2;
  if (!std::isfinite(size) || !(1 / size > 0)) return;
  const int columns = static_cast<int>(width / size) + 1,
            rows = static_cast<int>(height / size) + 1;
  const double boxMargin =
      kRoundingMargin * (std::fabs(minX) + std::fabs(minY) + width + height + room + size);

  // The cells about each wall, corner by corner.
  auto window = [&](const Wall& w, int& c0, int& c1, int& r0, int& r1) {
    const double left = std::min(w.x1, w.x2) - room, right = std::max(w.x1, w.x2) + room;
    const double low = std::min(w.y1, w.y2) - room, high = std::max(w.y1, w.y2) + room;
    if (right < minX || left > minX + columns * size || high < minY || low > minY + rows * size)
      return false;
    c0 = cellIndex((left - minX) / size, columns);
    c1 = cellIndex((right - minX) / size, columns);
    r0 = cellIndex((low - minY) / size, rows);
    r1 = cellIndex((high - minY) / size, rows);
    return c0 <= c1 && r0 <= r1;
  };
  std::size_t cornerTests = 0;
  for (const Wall& w : walls) {
    int c0, c1, r0, r1;
    if (finite(w) && window(w, c0, c1, r0, r1))
      cornerTests += static_cast<std::size_t>(c1 - c0 + 2) * (r1 - r0 + 2);
    if (cornerTests > kMostCornerTests) return;
  }

  std::vector<std::uint8_t> closed(static_cast<std::size_t>(columns) * rows, 0);
  std::vector<std::uint8_t> near;
  for (const Wall& w : walls) {
    int c0, c1, r0, r1;
    if (!finite(w) || !window(w, c0, c1, r0, r1)) continue;
    const double below = room - (boxMargin + kRoundingMargin * (std::fabs(w.x1) + std::fabs(w.y1) +
                                                                std::fabs(w.x2) + std::fabs(w.y2)));
    const int span = c1 - c0 + 2;
    near.assign(static_cast<std::size_t>(span) * (r1 - r0 + 2), 0);
    for (int r = r0; r <= r1 + 1; ++r)
      for (int c = c0; c <= c1 + 1; ++c) {
        const PlanePoint corner{minX + c * size, minY + r * size};
        near[(r - r0) * span + (c - c0)] =
            pointSegmentDistance(corner, {w.x1, w.y1}, {w.x2, w.y2}) < below;
      }
    // The room about a wall is convex: with its four corners, a whole cell.
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) {
        const std::size_t k = (r - r0) * span + (c - c0);
        if (near[k] && near[k + 1] && near[k + span] && near[k + span + 1])
          closed[static_cast<std::size_t>(r) * columns + c] = 1;
      }
  }

  originX_ = minX;
  originY_ = minY;
  size_ = size;
  inverse_ = 1 / size;
  columns_ = columns;
  rows_ = rows;
  region_.assign(closed.size(), kUnknown);
  std::uint32_t regions = 0;
  std::vector<std::size_t> open;
  for (std::size_t first = 0; first < closed.size(); ++first) {
    if (closed[first] || region_[first] != kUnknown) continue;
    region_[first] = regions;
    open.assign(1, first);
    while (!open.empty()) {
      const std::size_t cell = open.back();
      open.pop_back();
      const int r = static_cast<int>(cell / columns), c = static_cast<int>(cell % columns);
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
          const int nr = r + dr, nc = c + dc;
          if (nr < 0 || nr >= rows || nc < 0 || nc >= columns) continue;
          const std::size_t next = static_cast<std::size_t>(nr) * columns + nc;
          if (closed[next] || region_[next] != kUnknown) continue;
          region_[next] = regions;
          open.push_back(next);
        }
    }
    ++regions;
  }
}

bool OpenRegions::cellOf(PlanePoint p, int& column, int& row) const {
  if (region_.empty() || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  column = cellIndex((p.x - originX_) * inverse_, columns_);
  row = cellIndex((p.y - originY_) * inverse_, rows_);
  return true;
}

std::uint32_t OpenRegions::regionOf(PlanePoint p) const {
  int column, row;
  if (!cellOf(p, column, row)) return kUnknown;
  return region_[static_cast<std::size_t>(row) * columns_ + column];
}
