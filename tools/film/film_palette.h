// A palette of at most 256 colours made for one film, from the colours of
// its frames, for formats that can show no more (GIF).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class FilmPalette {
 public:
  using Colour = std::array<std::uint8_t, 3>;

  FilmPalette();
  // Counts the colours of an RGB frame.
  void count(const std::vector<std::uint8_t>& rgb);
  // Chooses the colours (median cut of what was counted) and maps every
  // colour to its nearest one.
  void build();

  const std::vector<Colour>& colours() const { return colours_; }
  std::uint8_t index(std::uint8_t r, std::uint8_t g, std::uint8_t b) const {
    return lookup_[cell(r, g, b)];
  }

 private:
  // Colours are counted in cells of 5 bits a channel.
  static int cell(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
  }

  struct Tally {
    std::uint64_t pixels = 0, r = 0, g = 0, b = 0;  // how many, and their sums
  };
  std::vector<Tally> tallies_;
  std::vector<Colour> colours_;
  std::vector<std::uint8_t> lookup_;  // a palette index per cell
};
