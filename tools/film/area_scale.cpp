#include "tools/film/area_scale.h"

#include <algorithm>

AreaScale::AreaScale(int from, int to) : from_(from), to_(to), spans_(to) {
  // Output pixel i covers [i * from, (i + 1) * from) and source pixel j
  // covers [j * to, (j + 1) * to), both in units of 1/to of a source pixel.
  for (int i = 0; i < to; ++i) {
    const long begin = static_cast<long>(i) * from, end = begin + from;
    Span& span = spans_[i];
    span.first = static_cast<int>(begin / to);
    for (long j = span.first; j * to < end; ++j) {
      const long overlap = std::min(end, (j + 1) * to) - std::max(begin, j * to);
      span.weights.push_back(static_cast<std::uint32_t>(overlap));
    }
  }
}

void AreaScale::scale(const std::vector<std::uint8_t>& source, std::vector<std::uint8_t>& scaled) {
  const std::size_t from = from_, to = to_;
  scaled.resize(to * to * 3);
  if (from == to) {
    std::copy(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(scaled.size()),
              scaled.begin());
    return;
  }
  // Across: each value is a source value times `from` at most (255 * 700).
  rows_.assign(from * to * 3, 0);
  for (std::size_t y = 0; y < from; ++y) {
    const std::uint8_t* in = &source[y * from * 3];
    std::uint32_t* out = &rows_[y * to * 3];
    for (std::size_t x = 0; x < to; ++x) {
      const Span& span = spans_[x];
      std::uint32_t r = 0, g = 0, b = 0;
      const std::uint8_t* pixel = in + static_cast<std::size_t>(span.first) * 3;
      for (const std::uint32_t w : span.weights) {
        r += w * pixel[0];
        g += w * pixel[1];
        b += w * pixel[2];
        pixel += 3;
      }
      out[x * 3] = r;
      out[x * 3 + 1] = g;
      out[x * 3 + 2] = b;
    }
  }
  // Down: sums of at most 255 * 700 * 700, well inside 32 bits.
  const std::uint32_t whole = static_cast<std::uint32_t>(from * from);
  for (std::size_t y = 0; y < to; ++y) {
    const Span& span = spans_[y];
    std::uint8_t* out = &scaled[y * to * 3];
    for (std::size_t x = 0; x < to * 3; ++x) {
      std::uint32_t sum = 0;
      const std::uint32_t* value = &rows_[static_cast<std::size_t>(span.first) * to * 3 + x];
      for (const std::uint32_t w : span.weights) {
        sum += w * *value;
        value += to * 3;
      }
      out[x] = static_cast<std::uint8_t>((sum + whole / 2) / whole);
    }
  }
}
