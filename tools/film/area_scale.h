// Scaling a square RGB picture down by area: each output pixel is the mean
// of the source area it covers, parts of pixels counted by their share, so
// that thin tubes fade rather than break up as nearest-pixel scaling would.
#pragma once

#include <cstdint>
#include <vector>

class AreaScale {
 public:
  // From `from` x `from` pixels to `to` x `to`, with to <= from.
  AreaScale(int from, int to);

  // `source` holds from x from RGB pixels; `scaled` gets to x to.
  void scale(const std::vector<std::uint8_t>& source, std::vector<std::uint8_t>& scaled);

 private:
  // The source pixels one output pixel covers along an axis and how much
  // of each: weights in units of 1/to of a source pixel, summing to `from`.
  struct Span {
    int first = 0;
    std::vector<std::uint32_t> weights;
  };
  int from_, to_;
  std::vector<Span> spans_;
  std::vector<std::uint32_t> sums_;  // one output row scaled down, not yet across
};
