// Level files of many walls for the route finder at its wall cap, written
// the way a designer would: a box of short walls round the start with the
// gate outside, and a lattice of cells with the gate walled in. Scale 100;
// the shipped ship reaches 2.84 level units from its centre.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "content/content_records.h"

namespace crowded {

inline std::string levelText(double scale, double startX, double startY,
                             const std::vector<Wall>& walls, const Wall& gate) {
  auto row = [](const Wall& w) {
    char line[160];
    std::snprintf(line, sizeof line, "%.4f %.4f %.4f %.4f\n", w.x1, w.y1, w.x2, w.y2);
    return std::string(line);
  };
  char head[160];
  std::snprintf(head, sizeof head, "%g\n%.4f %.4f\n%zu\n", scale, startX, startY, walls.size());
  std::string text = head;
  for (const Wall& w : walls) text += row(w);
  return text + "gate\n" + row(gate);
}

// A square of `count` short walls (a multiple of 4) about the start, 160
// level units across, and the gate outside it. `door` (level units) leaves
// a gap of that width in the middle of the top side; 0 seals the box.
inline std::string sealedBox(int count, double door) {
  const double e = 80;
  const double corners[5][2] = {{-e, -e}, {-e, e}, {e, e}, {e, -e}, {-e, -e}};
  std::vector<Wall> walls;
  const int perSide = count / 4;
  for (int side = 0; side < 4; ++side) {
    const double x0 = corners[side][0], y0 = corners[side][1];
    const double x1 = corners[side + 1][0], y1 = corners[side + 1][1];
    for (int k = 0; k < perSide; ++k) {
      const double a = static_cast<double>(k) / perSide, b = static_cast<double>(k + 1) / perSide;
      Wall w{x0 + (x1 - x0) * a, y0 + (y1 - y0) * a, x0 + (x1 - x0) * b, y0 + (y1 - y0) * b};
      if (side == 1 && door > 0) {  // the top, from left to right
        if (w.x2 > -door / 2 && w.x1 < door / 2) {
          if (w.x1 < -door / 2) walls.push_back({w.x1, e, -door / 2, e});
          if (w.x2 > door / 2) walls.push_back({door / 2, e, w.x2, e});
          continue;
        }
      }
      walls.push_back(w);
    }
  }
  // The door's walls made up by halving walls of the left side.
  for (std::size_t k = 0; walls.size() < static_cast<std::size_t>(count); ++k) {
    Wall& w = walls[k];
    const Wall half{(w.x1 + w.x2) / 2, (w.y1 + w.y2) / 2, w.x2, w.y2};
    w.x2 = half.x1;
    w.y2 = half.y1;
    walls.push_back(half);
  }
  return levelText(100, 0, 0, walls, {85, 90, 100, 90});
}

// Square cells in rows and columns, as many as `count` walls allow, each
// side a wall that leaves a gap at both of its ends, so that every cell opens
// into its neighbours at the corners, and short posts in the cells to make
// up the count; the gate stands in a closed box of four walls in the last
// cell. Scale 1000, 2000 level units across.
inline std::string lattice(int count) {
  const double e = 1000, gap = 12;
  int cells = 1;
  while (2 * (cells + 1) * (cells + 2) + 4 <= count) ++cells;
  const double size = 2 * e / cells;
  std::vector<Wall> walls;
  for (int i = 0; i <= cells; ++i) {
    for (int j = 0; j < cells; ++j) {
      const double at = -e + i * size, from = -e + j * size + gap, to = -e + (j + 1) * size - gap;
      walls.push_back({from, at, to, at});
      walls.push_back({at, from, at, to});
    }
  }
  for (int k = 0; static_cast<int>(walls.size()) + 4 < count; ++k) {
    const double x = -e + (k % cells + 0.5) * size, y = -e + (k / cells % cells + 0.3) * size;
    walls.push_back({x - 5, y, x + 5, y});
  }
  const double gx = e - size / 2, gy = e - size / 2;
  walls.push_back({gx - 20, gy - 20, gx - 20, gy + 20});
  walls.push_back({gx - 20, gy + 20, gx + 20, gy + 20});
  walls.push_back({gx + 20, gy + 20, gx + 20, gy - 20});
  walls.push_back({gx + 20, gy - 20, gx - 20, gy - 20});
  return levelText(1000, -e + size / 2, -e + size / 2, walls, {gx - 10, gy, gx + 10, gy});
}

}  // namespace crowded
