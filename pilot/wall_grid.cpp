#include "pilot/wall_grid.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Fewer walls than this are searched one by one: the grid would not pay.
constexpr std::size_t kFewestWalls = 4;
// The most cells along one side of the grid.
constexpr int kMostSide = 4096;
// Every reach is widened by this share of the coordinates' size: far more
// than the rounding of any distance or cell edge, so that rounding can never
// leave out a wall that a distance, measured exactly, would find near.
constexpr double kRoundingMargin = 1e-9;
// The cells leave out the farthest wall ends, one in this many on each side,
// as told by a sample of about this many walls.
constexpr std::size_t kOutlierShare = 256;
constexpr std::size_t kSampledWalls = 1 << 15;
// A wall counts at most this many cells on average, or the cells grow: a
// level of long crossing walls becomes a coarse grid, not a huge one.
constexpr std::size_t kCellsPerWall = 4;

bool finite(const Wall& w) {
  return std::isfinite(w.x1) && std::isfinite(w.y1) && std::isfinite(w.x2) && std::isfinite(w.y2);
}

}  // namespace

WallGrid::WallGrid(const std::vector<Wall>& walls) : walls_(&walls) {
  if (walls.size() < kFewestWalls || walls.size() >= std::numeric_limits<std::uint32_t>::max())
    return;
  double minX = kInfinity, minY = kInfinity, maxX = -kInfinity, maxY = -kInfinity;
  std::vector<double> xs, ys;
  std::size_t bucketed = 0;
  const std::size_t sampleEvery = walls.size() / kSampledWalls + 1;
  for (std::size_t i = 0; i < walls.size(); ++i) {
    const Wall& w = walls[i];
    if (!finite(w)) {
      everywhere_.push_back(static_cast<std::uint32_t>(i));
      continue;
    }
    minX = std::min({minX, w.x1, w.x2});
    maxX = std::max({maxX, w.x1, w.x2});
    minY = std::min({minY, w.y1, w.y2});
    maxY = std::max({maxY, w.y1, w.y2});
    ++bucketed;
    // Where the ends lie is told well enough by a sample of them.
    if (bucketed % sampleEvery != 0) continue;
    xs.insert(xs.end(), {w.x1, w.x2});
    ys.insert(ys.end(), {w.y1, w.y2});
  }
  if (bucketed < kFewestWalls || xs.empty()) return;
  span_ = std::fabs(minX) + std::fabs(minY) + (maxX - minX) + (maxY - minY);
  wallsLowX_ = minX;
  wallsLowY_ = minY;
  wallsHighX_ = maxX;
  wallsHighY_ = maxY;
  // The cells cover where nearly all the wall ends lie: a few walls far off
  // fall into the outer cells, which reach on without end, and do not make
  // every cell huge.
  auto core = [](std::vector<double>& values, double& low, double& high) {
    const std::size_t cut = values.size() / kOutlierShare;
    std::nth_element(values.begin(), values.begin() + cut, values.end());
    low = values[cut];
    std::nth_element(values.begin(), values.end() - 1 - cut, values.end());
    high = values[values.size() - 1 - cut];
  };
  core(xs, minX, maxX);
  core(ys, minY, maxY);
  const double width = maxX - minX, height = maxY - minY;
  if (!std::isfinite(width) || !std::isfinite(height)) return;
  const double longer = std::max(width, height);
  // About one wall to a cell, the cells square.
  double size =
      std::max(std::sqrt(width * height / static_cast<double>(bucketed)), longer / kMostSide);
  if (!(size > 0) || !std::isfinite(1 / size)) return;  // every wall at one point
  originX_ = minX;
  originY_ = minY;
  coreSpan_ = std::fabs(minX) + std::fabs(minY) + width + height;
  seen_.assign(walls.size(), 0);

  for (; std::isfinite(size); size *= 2) {
    size_ = size;
    inverse_ = 1 / size;
    if (!(inverse_ > 0)) return;
    columns_ = static_cast<int>(std::min(width * inverse_, double{kMostSide})) + 1;
    rows_ = static_cast<int>(std::min(height * inverse_, double{kMostSide})) + 1;
    const std::size_t cells = static_cast<std::size_t>(columns_) * rows_;
    const std::size_t budget = kCellsPerWall * bucketed + cells;
    cells_ = true;  // startQuery and forEachCell work on the cells from here on
    std::vector<std::uint32_t> count(cells + 1, 0);
    std::size_t entries = 0;
    for (std::size_t i = 0; i < walls.size() && entries <= budget; ++i) {
      const Wall& w = walls[i];
      Query query;
      if (!finite(w) || !startQuery({w.x1, w.y1}, {w.x2, w.y2}, 0, query)) continue;
      forEachCell(query, [&](std::size_t cell) {
        ++count[cell];
        return ++entries <= budget;
      });
    }
    if (entries > budget) continue;

    cellStart_.assign(cells + 1, 0);
    cellSeen_.assign(cells, 0);
    for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] = cellStart_[c] + count[c];
    cellWalls_.resize(entries);
    std::vector<std::uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < walls.size(); ++i) {
      const Wall& w = walls[i];
      Query query;
      if (!finite(w) || !startQuery({w.x1, w.y1}, {w.x2, w.y2}, 0, query)) continue;
      forEachCell(query, [&](std::size_t cell) {
        cellWalls_[next[cell]++] = static_cast<std::uint32_t>(i);
        return true;
      });
    }
    return;
  }
  cells_ = false;
}

int WallGrid::columnOf(double x) const {
  const double c = std::floor((x - originX_) * inverse_);
  if (!(c > 0)) return 0;  // NaN too
  return c >= columns_ - 1 ? columns_ - 1 : static_cast<int>(c);
}

int WallGrid::rowOf(double y) const {
  const double r = std::floor((y - originY_) * inverse_);
  if (!(r > 0)) return 0;
  return r >= rows_ - 1 ? rows_ - 1 : static_cast<int>(r);
}

bool WallGrid::startQuery(PlanePoint a, PlanePoint b, double reach, Query& query) const {
  // Out of the range of numbers, or so far apart that their difference is:
  // no cells can be told, so every wall is visited.
  if (!(std::isfinite(b.x - a.x) && std::isfinite(b.y - a.y) && std::isfinite(reach))) return false;
  const double margin =
      kRoundingMargin * (coreSpan_ + std::fabs(a.x) + std::fabs(a.y) + std::fabs(b.x) +
                         std::fabs(b.y) + std::fabs(reach) + size_);
  query.a = a;
  query.b = b;
  query.reach = std::max(reach, 0.0) + margin;
  if (!std::isfinite(query.reach)) return false;
  query.lowX = std::min(a.x, b.x);
  query.highX = std::max(a.x, b.x);
  query.perX = a.x == b.x ? 0 : 1 / (b.x - a.x);
  if (!std::isfinite(query.perX)) query.perX = 0;  // too steep to tell: the whole y extent
  query.dy = b.y - a.y;
  query.rowStep = a.y <= b.y ? 1 : -1;
  const int low = columnOf(query.lowX - query.reach);
  const int high = columnOf(query.highX + query.reach);
  query.firstColumn = a.x <= b.x ? low : high;
  query.lastColumn = a.x <= b.x ? high : low;
  query.columnStep = a.x <= b.x ? 1 : -1;
  return true;
}

void WallGrid::rowsOf(const Query& query, int column, int& firstRow, int& lastRow) const {
  const double r = query.reach;
  // The part of the segment within the reach of the column, and its y
  // extent; the outer columns take everything beyond the grid's edges.
  const double from =
      column == 0 ? query.lowX : std::max(query.lowX, originX_ + column * size_ - r);
  const double to = column == columns_ - 1
                        ? query.highX
                        : std::min(query.highX, originX_ + (column + 1) * size_ + r);
  double y0 = query.a.y, y1 = query.b.y;
  if (query.perX != 0 && from <= to) {
    y0 = query.a.y + std::clamp((from - query.a.x) * query.perX, 0.0, 1.0) * query.dy;
    y1 = query.a.y + std::clamp((to - query.a.x) * query.perX, 0.0, 1.0) * query.dy;
  }
  const int low = rowOf(std::min(y0, y1) - r), high = rowOf(std::max(y0, y1) + r);
  firstRow = query.rowStep > 0 ? low : high;
  lastRow = query.rowStep > 0 ? high : low;
}

std::uint32_t WallGrid::nextPass() const {
  if (++pass_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    pass_ = 1;
  }
  return pass_;
}

// The nearest-first search. A cell's bound is the distance from the
// segment's box to the part of the cell where walls lie (the outer cells
// reach out only as far as the walls do), less the rounding margin: no wall
// in the cell is nearer the segment. The cells whose bound is below any
// distance form one piece, so the search can grow from the cell nearest
// the segment's box through neighbours, nearest first.
bool WallGrid::startNearest(PlanePoint a, PlanePoint b, NearQuery& query) const {
  if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y)))
    return false;
  query.lowX = std::min(a.x, b.x);
  query.highX = std::max(a.x, b.x);
  query.lowY = std::min(a.y, b.y);
  query.highY = std::max(a.y, b.y);
  query.margin = kRoundingMargin * (coreSpan_ + span_ + std::fabs(a.x) + std::fabs(a.y) +
                                    std::fabs(b.x) + std::fabs(b.y) + size_);
  if (!std::isfinite(query.margin)) return false;
  if (++cellPass_ == 0) {
    std::fill(cellSeen_.begin(), cellSeen_.end(), 0);
    cellPass_ = 1;
  }
  heap_.clear();
  // The point of the walls' box nearest the segment's box.
  auto nearest = [](double low, double high, double from, double to) {
    return high < from ? high : low > to ? low : std::max(low, from);
  };
  pushCell(query, columnOf(nearest(query.lowX, query.highX, wallsLowX_, wallsHighX_)),
           rowOf(nearest(query.lowY, query.highY, wallsLowY_, wallsHighY_)));
  return true;
}

void WallGrid::pushCell(const NearQuery& query, int column, int row) const {
  const std::uint32_t cell = static_cast<std::uint32_t>(column * rows_ + row);
  if (cellSeen_[cell] == cellPass_) return;
  cellSeen_[cell] = cellPass_;
  const double left = column == 0 ? wallsLowX_ : originX_ + column * size_;
  const double right = column == columns_ - 1 ? wallsHighX_ : originX_ + (column + 1) * size_;
  const double bottom = row == 0 ? wallsLowY_ : originY_ + row * size_;
  const double top = row == rows_ - 1 ? wallsHighY_ : originY_ + (row + 1) * size_;
  const double dx = std::max({left - query.highX, query.lowX - right, 0.0});
  const double dy = std::max({bottom - query.highY, query.lowY - top, 0.0});
  heap_.push_back({std::max(std::hypot(dx, dy) - query.margin, 0.0), cell});
  std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
}

WallGrid::NearCell WallGrid::popCell() const {
  std::pop_heap(heap_.begin(), heap_.end(), std::greater<>());
  const NearCell cell = heap_.back();
  heap_.pop_back();
  return cell;
}

void WallGrid::pushNeighbours(const NearQuery& query, std::uint32_t cell) const {
  const int column = static_cast<int>(cell / static_cast<std::uint32_t>(rows_));
  const int row = static_cast<int>(cell % static_cast<std::uint32_t>(rows_));
  if (column > 0) pushCell(query, column - 1, row);
  if (column + 1 < columns_) pushCell(query, column + 1, row);
  if (row > 0) pushCell(query, column, row - 1);
  if (row + 1 < rows_) pushCell(query, column, row + 1);
}
