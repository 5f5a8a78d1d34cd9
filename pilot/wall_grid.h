// The walls of a level bucketed by the cells of a uniform grid, so that
// "which walls come near this segment?" looks at the cells about the segment
// instead of at every wall. The answer is never short: every wall that may
// come within the reach is visited, and the caller measures each one itself,
// so a search through the grid answers exactly what a search of every wall
// answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "content/content_records.h"
#include "pilot/segment_distance.h"

class WallGrid {
 public:
  // `walls` must outlive the grid, unchanged.
  explicit WallGrid(const std::vector<Wall>& walls);

  const std::vector<Wall>& walls() const { return *walls_; }
  // The side of a cell, world units; 0 when the walls are searched one by one.
  double cellSize() const { return cells_ ? size_ : 0; }
  // No wall with finite coordinates has a point farther than this from the
  // origin, |x| + |y| (world units); 0 when the walls are searched one by one.
  double extent() const { return cells_ ? span_ : 0; }

  // Calls visit(i) once for every wall i that may come within `reach` of
  // the segment a-b (a point when a equals b), and perhaps for some that do
  // not; the cells nearest `a` come first. Stops and answers false as soon
  // as visit answers false. It marks the walls it has visited, so one grid
  // is not for two threads at once.
  template <typename Visit>
  bool visitNear(PlanePoint a, PlanePoint b, double reach, Visit&& visit) const;

  // Calls within = visit(i) once for every wall i that may lie within
  // `within` of the segment a-b, and perhaps for some that do not, the
  // cells nearest the segment first; visit answers the distance within
  // which walls still matter, which may only shrink. The search stops once
  // no cell it has not looked at can hold a wall that near. Marks the walls
  // and cells it has visited, as visitNear does.
  template <typename Visit>
  void visitNearest(PlanePoint a, PlanePoint b, double within, Visit&& visit) const;

 private:
  // The cells a query looks at, column by column from the side of `a`.
  struct Query {
    PlanePoint a, b;
    double reach = 0;            // with the margin for rounding
    double lowX = 0, highX = 0;  // the segment's x extent
    double perX = 0;             // 1 / (b.x - a.x); 0 when the segment is upright
    double dy = 0;               // b.y - a.y
    int firstColumn = 0, lastColumn = 0, columnStep = 1;
    int rowStep = 1;
  };
  bool startQuery(PlanePoint a, PlanePoint b, double reach, Query& query) const;
  // Calls cell(index) for each cell of the query; stops when it answers false.
  template <typename Cell>
  bool forEachCell(const Query& query, Cell&& cell) const;
  void rowsOf(const Query& query, int column, int& firstRow, int& lastRow) const;
  int columnOf(double x) const;
  int rowOf(double y) const;
  std::uint32_t nextPass() const;

  // The nearest-first search: a heap of cells by how near the segment's box
  // they may hold a wall.
  struct NearCell {
    double bound;
    std::uint32_t cell;
    bool operator>(const NearCell& other) const {
      return bound > other.bound || (bound == other.bound && cell > other.cell);
    }
  };
  struct NearQuery {
    double lowX, highX, lowY, highY;  // the segment's box
    double margin;                    // for rounding
  };
  // Starts a nearest-first search; false when the grid cannot tell cells
  // for the segment (then every wall is visited). Leaves the first cell on
  // the heap.
  bool startNearest(PlanePoint a, PlanePoint b, NearQuery& query) const;
  // Puts the cells beside `cell` on the heap that the search has not yet.
  void pushNeighbours(const NearQuery& query, std::uint32_t cell) const;
  void pushCell(const NearQuery& query, int column, int row) const;
  NearCell popCell() const;

  const std::vector<Wall>* walls_;
  bool cells_ = false;  // false: no grid, every query visits every wall
  double originX_ = 0, originY_ = 0, size_ = 1, inverse_ = 1;
  double span_ = 0;      // |x| + |y| of the farthest finite wall end, at the most
  double coreSpan_ = 0;  // the same for the cells' corners
  int columns_ = 1, rows_ = 1;
  std::vector<std::uint32_t> cellStart_;  // per cell (column-major), into cellWalls_
  std::vector<std::uint32_t> cellWalls_;
  std::vector<std::uint32_t> everywhere_;  // walls with a coordinate that is not finite
  mutable std::vector<std::uint32_t> seen_;
  mutable std::uint32_t pass_ = 0;
  // Where every finite wall lies: the outer cells reach no farther.
  double wallsLowX_ = 0, wallsLowY_ = 0, wallsHighX_ = 0, wallsHighY_ = 0;
  mutable std::vector<std::uint32_t> cellSeen_;  // per cell, as seen_ per wall
  mutable std::uint32_t cellPass_ = 0;
  mutable std::vector<NearCell> heap_;
};

template <typename Cell>
bool WallGrid::forEachCell(const Query& query, Cell&& cell) const {
  for (int column = query.firstColumn;; column += query.columnStep) {
    int firstRow = 0, lastRow = 0;
    rowsOf(query, column, firstRow, lastRow);
    for (int row = firstRow;; row += query.rowStep) {
      if (!cell(static_cast<std::size_t>(column) * rows_ + row)) return false;
      if (row == lastRow) break;
    }
    if (column == query.lastColumn) break;
  }
  return true;
}

template <typename Visit>
bool WallGrid::visitNear(PlanePoint a, PlanePoint b, double reach, Visit&& visit) const {
  Query query;
  if (!cells_ || !startQuery(a, b, reach, query)) {
    for (std::size_t i = 0; i < walls_->size(); ++i)
      if (!visit(i)) return false;
    return true;
  }
  for (std::uint32_t i : everywhere_)
    if (!visit(static_cast<std::size_t>(i))) return false;
  const std::uint32_t pass = nextPass();
  return forEachCell(query, [&](std::size_t cell) {
    for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
      const std::uint32_t i = cellWalls_[k];
      if (seen_[i] == pass) continue;
      seen_[i] = pass;
      if (!visit(static_cast<std::size_t>(i))) return false;
    }
    return true;
  });
}

template <typename Visit>
void WallGrid::visitNearest(PlanePoint a, PlanePoint b, double within, Visit&& visit) const {
  NearQuery query;
  if (!cells_ || !startNearest(a, b, query)) {
    for (std::size_t i = 0; i < walls_->size(); ++i) within = visit(i);
    return;
  }
  for (std::uint32_t i : everywhere_) within = visit(static_cast<std::size_t>(i));
  const std::uint32_t pass = nextPass();
  while (!heap_.empty()) {
    const NearCell next = popCell();
    // Nothing in this cell or any after it can be nearer than `within`.
    if (next.bound > within) break;
    for (std::uint32_t k = cellStart_[next.cell]; k < cellStart_[next.cell + 1]; ++k) {
      const std::uint32_t i = cellWalls_[k];
      if (seen_[i] == pass) continue;
      seen_[i] = pass;
      within = visit(static_cast<std::size_t>(i));
    }
    pushNeighbours(query, next.cell);
  }
  heap_.clear();
}
