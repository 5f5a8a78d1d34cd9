#include "tools/film/key_overlay.h"

#include <cstdio>
#include <string>

namespace {

using Colour = std::uint8_t[3];
constexpr Colour kLit = {255, 170, 0};  // amber, unlike anything the game draws
constexpr Colour kUnlit = {70, 70, 70};
constexpr Colour kText = {230, 230, 230};
constexpr Colour kShade = {0, 0, 0};

// 7 x 7 arrows and 5 x 7 characters, a row of cells a line, '#' set.
constexpr const char* kLeftArrow[7] = {"...#...", "..##...", ".######", "#######",
                                       ".######", "..##...", "...#..."};
constexpr const char* kUpArrow[7] = {"...#...", "..###..", ".#####.", "#######",
                                     "..###..", "..###..", "..###.."};
constexpr const char* kRightArrow[7] = {"...#...", "...##..", "######.", "#######",
                                        "######.", "...##..", "...#..."};

const char* const* glyph(char c) {
  static constexpr const char* kDigits[10][7] = {
      {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."},
      {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
      {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
      {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."},
      {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
      {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
      {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."},
      {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
      {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},
      {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}};
  static constexpr const char* kPoint[7] = {".....", ".....", ".....", ".....",
                                            ".....", ".##..", ".##.."};
  static constexpr const char* kSeconds[7] = {".....", ".....", ".####", "#....",
                                              ".###.", "....#", "####."};
  if (c >= '0' && c <= '9') return kDigits[c - '0'];
  if (c == '.') return kPoint;
  if (c == 's') return kSeconds;
  return nullptr;
}

class Canvas {
 public:
  Canvas(std::vector<std::uint8_t>& rgb, int size, int cell)
      : rgb_(rgb), size_(size), cell_(cell) {}

  // A block of cells, `x` and `y` in cells from the corner's origin.
  void fill(int x, int y, int width, int height, const Colour& colour) {
    for (int py = y * cell_; py < (y + height) * cell_; ++py)
      for (int px = x * cell_; px < (x + width) * cell_; ++px) put(px, py, colour);
  }

  void draw(const char* const* rows, int x, int y, int width, const Colour& colour) {
    for (int row = 0; row < 7; ++row)
      for (int column = 0; column < width; ++column)
        if (rows[row][column] == '#') fill(x + column, y + row, 1, 1, colour);
  }

 private:
  // The overlay is 11 cells high, 3 cells in from the left and bottom
  // edges; `px` and `py` count pixels from its top-left corner.
  void put(int px, int py, const Colour& colour) {
    const int x = margin() + px, y = size_ - margin() - 11 * cell_ + py;
    if (x < 0 || y < 0 || x >= size_ || y >= size_) return;
    std::uint8_t* pixel = &rgb_[(static_cast<std::size_t>(y) * size_ + x) * 3];
    for (int i = 0; i < 3; ++i) pixel[i] = colour[i];
  }
  int margin() const { return 3 * cell_; }

  std::vector<std::uint8_t>& rgb_;
  int size_, cell_;
};

}  // namespace

void drawKeyOverlay(std::vector<std::uint8_t>& rgb, int size, const FlightKeys& keys,
                    double flightMs) {
  // One cell a pixel up to 262 pixels, two at the default 350, and so on.
  Canvas canvas(rgb, size, 1 + size / 263);
  char time[32];
  std::snprintf(time, sizeof time, "%.2fs", flightMs / 1000);
  const int textWidth = 6 * static_cast<int>(std::string(time).size());
  // A dark backing keeps the lamps and the time legible over the walls.
  canvas.fill(0, 0, 3 * 10 + 2 + textWidth + 1, 11, kShade);
  const char* const* arrows[3] = {kLeftArrow, kUpArrow, kRightArrow};
  const bool held[3] = {keys.left, keys.up, keys.right};
  for (int i = 0; i < 3; ++i) {
    const int x = 1 + 10 * i;
    canvas.fill(x, 1, 9, 9, held[i] ? kLit : kUnlit);
    canvas.draw(arrows[i], x + 1, 2, 7, kShade);
  }
  int x = 3 * 10 + 2;
  for (const char* c = time; *c != '\0'; ++c, x += 6)
    if (const char* const* rows = glyph(*c)) canvas.draw(rows, x, 2, 5, kText);
}
