#include "tests/support/level_generator.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include "content/content_records.h"

namespace {

constexpr double kEdge = 95;  // the outer walls, level units

// std::mt19937's output is fixed by the standard; the library's
// distributions are not, so the ranges are drawn by hand.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : engine_(seed) {}
  int between(int low, int high) {  // inclusive
    return low + static_cast<int>(engine_() % static_cast<std::uint32_t>(high - low + 1));
  }

 private:
  std::mt19937 engine_;
};

struct Layout {
  double startX = 0, startY = 0;
  std::vector<Wall> walls;
  Wall gate;
};

void addBox(Layout& layout) {
  const double e = kEdge;
  layout.walls.insert(layout.walls.end(),
                      {{-e, -e, -e, e}, {-e, e, e, e}, {e, e, e, -e}, {e, -e, -e, -e}});
}

// Bands from the bottom up; the wall above each band is open at one end,
// the ends alternating.
Layout corridors(Dice& dice) {
  Layout layout;
  addBox(layout);
  const int bands = dice.between(3, 5);
  // Every band at least 32 high; what is left is shared out by weights.
  std::vector<int> weights;
  int weightSum = 0;
  for (int i = 0; i < bands; ++i) weightSum += weights.emplace_back(dice.between(1, 4));
  const double spare = 2 * kEdge - 32.0 * bands;
  std::vector<double> tops;  // the wall above each band but the last
  double y = -kEdge;
  for (int i = 0; i < bands - 1; ++i) {
    y += 32 + spare * weights[i] / weightSum;
    tops.push_back(y);
  }
  for (int i = 0; i < bands - 1; ++i) {
    const double gap = dice.between(28, 45);
    if (i % 2 == 0)
      layout.walls.push_back({-kEdge, tops[i], kEdge - gap, tops[i]});
    else
      layout.walls.push_back({-kEdge + gap, tops[i], kEdge, tops[i]});
  }
  layout.startX = -kEdge + 20;
  layout.startY = (-kEdge + tops[0]) / 2;
  // The top band is entered at one end; the gate stands across its other.
  const bool enteredLeft = (bands - 2) % 2 == 1;
  const double gateX = enteredLeft ? kEdge - 25 : -kEdge + 25;
  layout.gate = {gateX, tops.back() + 4, gateX, kEdge - 4};
  return layout;
}

// Chambers side by side; each dividing wall has a door at its own height.
Layout chambers(Dice& dice) {
  Layout layout;
  addBox(layout);
  const int count = dice.between(2, 4);
  const double width = 2 * kEdge / count;
  for (int i = 1; i < count; ++i) {
    const double x = -kEdge + i * width;
    const double door = dice.between(26, 40);
    const double low =
        dice.between(static_cast<int>(-kEdge + 10), static_cast<int>(kEdge - 10 - door));
    layout.walls.push_back({x, -kEdge, x, low});
    layout.walls.push_back({x, low + door, x, kEdge});
  }
  layout.startX = -kEdge + width / 2;
  layout.startY = dice.between(-60, 60);
  const double gateX = kEdge - width / 2;
  const double gateY = dice.between(-50, 50);
  layout.gate = {gateX, gateY - 15, gateX, gateY + 15};
  return layout;
}

// A grid maze of n x n cells dug by a depth-first walk; every closed cell
// side is a wall.
Layout maze(Dice& dice, int n) {
  Layout layout;
  addBox(layout);
  const double cell = 2 * kEdge / n;
  // open[c][d]: the side of cell c towards d (0 east, 1 north) is open.
  std::vector<std::vector<bool>> open(n * n, std::vector<bool>(2, false));
  std::vector<bool> seen(n * n, false);
  std::vector<int> trail{0};
  seen[0] = true;
  const int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
  while (!trail.empty()) {
    const int c = trail.back(), cx = c % n, cy = c / n;
    std::vector<int> ways;
    for (int d = 0; d < 4; ++d) {
      const int x = cx + dx[d], y = cy + dy[d];
      if (x >= 0 && y >= 0 && x < n && y < n && !seen[y * n + x]) ways.push_back(d);
    }
    if (ways.empty()) {
      trail.pop_back();
      continue;
    }
    const int d = ways[dice.between(0, static_cast<int>(ways.size()) - 1)];
    const int next = (cy + dy[d]) * n + cx + dx[d];
    if (d < 2)
      open[c][d] = true;
    else
      open[next][d - 2] = true;
    seen[next] = true;
    trail.push_back(next);
  }
  for (int c = 0; c < n * n; ++c) {
    const double x0 = -kEdge + (c % n) * cell, y0 = -kEdge + (c / n) * cell;
    if (c % n < n - 1 && !open[c][0]) layout.walls.push_back({x0 + cell, y0, x0 + cell, y0 + cell});
    if (c / n < n - 1 && !open[c][1]) layout.walls.push_back({x0, y0 + cell, x0 + cell, y0 + cell});
  }
  layout.startX = -kEdge + cell / 2;
  layout.startY = -kEdge + cell / 2;
  const double gx = kEdge - cell / 2, gy = kEdge - cell / 2;
  layout.gate = {gx - cell / 6, gy, gx + cell / 6, gy};
  return layout;
}

Layout maze(Dice& dice) {
  const int n = dice.between(3, 5);
  return maze(dice, n);
}

// Turns the level about the origin, shrunk so that its corners stay in view.
void turn(Layout& layout, double degrees) {
  const double a = degrees / 180 * std::numbers::pi, shrink = 0.7;
  const double c = std::cos(a) * shrink, s = std::sin(a) * shrink;
  auto move = [&](double& x, double& y) {
    const double tx = c * x - s * y;
    y = s * x + c * y;
    x = tx;
  };
  move(layout.startX, layout.startY);
  for (Wall& w : layout.walls) {
    move(w.x1, w.y1);
    move(w.x2, w.y2);
  }
  move(layout.gate.x1, layout.gate.y1);
  move(layout.gate.x2, layout.gate.y2);
}

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

std::string wallLine(const Wall& w) {
  return number(w.x1) + " " + number(w.y1) + " " + number(w.x2) + " " + number(w.y2) + "\n";
}

std::string levelText(const Layout& layout) {
  std::string text = "100\n" + number(layout.startX) + " " + number(layout.startY) + "\n" +
                     std::to_string(layout.walls.size()) + "\n";
  for (const Wall& w : layout.walls) text += wallLine(w);
  return text + "gate\n" + wallLine(layout.gate);
}

}  // namespace

std::string generateLevel(LevelShape shape, std::uint32_t seed) {
  Dice dice(seed);
  Layout layout = shape == LevelShape::Corridors  ? corridors(dice)
                  : shape == LevelShape::Chambers ? chambers(dice)
                                                  : maze(dice);
  if (seed % 2 == 1) turn(layout, dice.between(5, 85));
  return levelText(layout);
}

std::string generateMaze(int side, int pieces, std::uint32_t seed) {
  Dice dice(seed);
  Layout layout = maze(dice, side);
  std::vector<Wall> walls;
  for (const Wall& w : layout.walls) {
    for (int k = 0; k < pieces; ++k) {
      const double a = static_cast<double>(k) / pieces, b = static_cast<double>(k + 1) / pieces;
      walls.push_back({w.x1 + a * (w.x2 - w.x1), w.y1 + a * (w.y2 - w.y1), w.x1 + b * (w.x2 - w.x1),
                       w.y1 + b * (w.y2 - w.y1)});
    }
  }
  layout.walls = std::move(walls);
  return levelText(layout);
}

GradedLevel generateGradedLevel(double width, std::uint32_t seed) {
  Dice dice(seed);
  Layout layout;
  addBox(layout);
  const double e = kEdge;
  const double shift = dice.between(-10, 10);
  const double y0 = -1.5 * width + shift;    // the bottom of the bottom band
  const double inset = dice.between(0, 15);  // the bands end short of the box's right side
  const double right = e - inset;
  // The floor and the roof, the two walls between the bands (the lower one
  // open at the right, the upper at the left) and the bands' right end.
  layout.walls.push_back({-e, y0, right, y0});
  layout.walls.push_back({-e, y0 + 3 * width, right, y0 + 3 * width});
  layout.walls.push_back({-e, y0 + width, right - width, y0 + width});
  layout.walls.push_back({-e + width, y0 + 2 * width, right, y0 + 2 * width});
  layout.walls.push_back({right, y0, right, y0 + 3 * width});
  const double middle[3] = {y0 + width / 2, y0 + 1.5 * width, y0 + 2.5 * width};
  layout.startX = -e + 15;
  layout.startY = middle[0];
  const double gateX = right - 20;
  layout.gate = {gateX, y0 + 2 * width + 2, gateX, y0 + 3 * width - 2};
  std::string text = "100\n" + number(layout.startX) + " " + number(layout.startY) + "\n" +
                     std::to_string(layout.walls.size()) + "\n";
  for (const Wall& w : layout.walls) text += wallLine(w);
  text += "gate\n" + wallLine(layout.gate);
  const double turnRight = right - width / 2, turnLeft = -e + width / 2;
  const std::string route = "# route: stop " + number(turnRight) + " " + number(middle[0]) +
                            ", stop " + number(turnRight) + " " + number(middle[1]) + ", stop " +
                            number(turnLeft) + " " + number(middle[1]) + ", stop " +
                            number(turnLeft) + " " + number(middle[2]) + ", pass " +
                            number(gateX + 10) + " " + number(middle[2]) + "\n";
  return {text, route};
}
