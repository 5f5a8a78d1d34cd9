#include "tools/film/film_palette.h"

#include <algorithm>

namespace {

constexpr int kCells = 1 << 15;
constexpr std::size_t kMostColours = 256;

// A box of colour cells, median cut splits in two along its longest side.
struct Box {
  std::size_t begin = 0, end = 0;  // into the list of counted cells
  int longest = 0;                 // the channel (0 r, 1 g, 2 b) of the longest side
  int length = 0;                  // its length, in cells
};

int channelOf(int cell, int channel) { return cell >> (10 - 5 * channel) & 31; }

Box measure(const std::vector<int>& cells, std::size_t begin, std::size_t end) {
  Box box{begin, end, 0, -1};
  for (int channel = 0; channel < 3; ++channel) {
    int low = 31, high = 0;
    for (std::size_t i = begin; i < end; ++i) {
      low = std::min(low, channelOf(cells[i], channel));
      high = std::max(high, channelOf(cells[i], channel));
    }
    if (high - low > box.length) {
      box.length = high - low;
      box.longest = channel;
    }
  }
  return box;
}

}  // namespace

FilmPalette::FilmPalette() : tallies_(kCells) {}

void FilmPalette::count(const std::vector<std::uint8_t>& rgb) {
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    Tally& t = tallies_[cell(rgb[i], rgb[i + 1], rgb[i + 2])];
    ++t.pixels;
    t.r += rgb[i];
    t.g += rgb[i + 1];
    t.b += rgb[i + 2];
  }
}

void FilmPalette::build() {
  std::vector<int> cells;
  for (int c = 0; c < kCells; ++c)
    if (tallies_[c].pixels > 0) cells.push_back(c);
  if (cells.empty()) cells.push_back(0);  // nothing counted: black alone

  // Split the box with the longest side until there are enough boxes, or
  // every box holds a single cell.
  std::vector<Box> boxes{measure(cells, 0, cells.size())};
  while (boxes.size() < kMostColours) {
    auto widest = std::max_element(boxes.begin(), boxes.end(),
                                   [](const Box& a, const Box& b) { return a.length < b.length; });
    if (widest->length == 0) break;
    const Box box = *widest;
    const auto first = cells.begin() + static_cast<std::ptrdiff_t>(box.begin);
    const auto last = cells.begin() + static_cast<std::ptrdiff_t>(box.end);
    std::sort(first, last,
              [&](int a, int b) { return channelOf(a, box.longest) < channelOf(b, box.longest); });
    // Cut where half the box's pixels lie on either side, leaving at
    // least one cell in each half.
    std::uint64_t total = 0, below = 0;
    for (auto it = first; it != last; ++it) total += tallies_[*it].pixels;
    std::size_t cut = box.begin + 1;
    for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
      below += tallies_[cells[i]].pixels;
      cut = i + 1;
      if (2 * below >= total) break;
    }
    *widest = measure(cells, box.begin, cut);
    boxes.push_back(measure(cells, cut, box.end));
  }

  colours_.clear();
  for (const Box& box : boxes) {
    Tally sum;
    for (std::size_t i = box.begin; i < box.end; ++i) {
      const Tally& t = tallies_[cells[i]];
      sum.pixels += t.pixels;
      sum.r += t.r;
      sum.g += t.g;
      sum.b += t.b;
    }
    const std::uint64_t n = std::max<std::uint64_t>(sum.pixels, 1);
    colours_.push_back({static_cast<std::uint8_t>((sum.r + n / 2) / n),
                        static_cast<std::uint8_t>((sum.g + n / 2) / n),
                        static_cast<std::uint8_t>((sum.b + n / 2) / n)});
  }

  // Each cell goes to the colour nearest the mean of its pixels (or its
  // middle, when none was counted).
  lookup_.assign(kCells, 0);
  for (int c = 0; c < kCells; ++c) {
    const Tally& t = tallies_[c];
    int at[3];
    for (int channel = 0; channel < 3; ++channel) at[channel] = channelOf(c, channel) * 8 + 4;
    if (t.pixels > 0) {
      at[0] = static_cast<int>(t.r / t.pixels);
      at[1] = static_cast<int>(t.g / t.pixels);
      at[2] = static_cast<int>(t.b / t.pixels);
    }
    int best = 0, bestDistance = 1 << 30;
    for (std::size_t i = 0; i < colours_.size(); ++i) {
      int distance = 0;
      for (int channel = 0; channel < 3; ++channel) {
        const int d = at[channel] - colours_[i][channel];
        distance += d * d;
      }
      if (distance < bestDistance) {
        bestDistance = distance;
        best = static_cast<int>(i);
      }
    }
    lookup_[c] = static_cast<std::uint8_t>(best);
  }
}
