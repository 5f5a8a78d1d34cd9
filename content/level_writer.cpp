/*
 * Writes a level as text, item by item in the order readLevel takes them, with each finite number
 * in a form that strtod turns back into the same double.
 */
#include "content/level_writer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

// Negative zero and sizes from 1e15 up skip the integer shortcut: a long long has no -0 and could
// not hold the largest doubles.
std::string numberText(double value) {
  // Whole numbers, the most common in levels, without a round trip to check.
  if (value == std::trunc(value) && std::fabs(value) < 1e15 && !(value == 0 && std::signbit(value)))
    return std::to_string(static_cast<long long>(value));
  // 15 digits give back what people type; 17 give back any double.
  char digits[32];
  // 0.1 passes at 15 digits; the double 0.1 + 0.2 prints as 0.3 at both 15 and 16, which is
  // another double, so it falls to the 17 below.
  for (int precision = 15; precision < 17; ++precision) {
    std::snprintf(digits, sizeof digits, "%.*g", precision, value);
    if (std::strtod(digits, nullptr) == value) return digits;
  }
  std::snprintf(digits, sizeof digits, "%.17g", value);
  return digits;
}

namespace {

void appendNumber(std::string& out, double value) { out += numberText(value); }

void appendWall(std::string& out, const Wall& wall) {
  appendNumber(out, wall.x1);
  out += ' ';
  appendNumber(out, wall.y1);
  out += ' ';
  appendNumber(out, wall.x2);
  out += ' ';
  appendNumber(out, wall.y2);
  out += '\n';
}

}  // namespace

std::string levelFileText(const Level& level) {
  std::string out;
  out.reserve(64 + 40 * level.walls.size());
  appendNumber(out, level.scale);
  out += '\n';
  appendNumber(out, level.startX);
  out += ' ';
  appendNumber(out, level.startY);
  out += '\n' + std::to_string(level.walls.size()) + '\n';
  for (const Wall& wall : level.walls) appendWall(out, wall);
  out += "gate\n";
  appendWall(out, level.finish);
  return out;
}
