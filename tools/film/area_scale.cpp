#include "tools/film/area_scale.h"

#include <algorithm>

namespace {

// sums[i] += weight * row[i]. The two never overlap: saying so lets the
// compiler use vector instructions without a check at run time.
void addWeighted(std::uint32_t* __restrict sums, const std::uint8_t* __restrict row,
                 std::size_t count, std::uint32_t weight) {
  for (std::size_t i = 0; i < count; ++i) sums[i] += weight * row[i];
}

}  // namespace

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
  // Down first, a whole source row at a time (so the loops run along
  // memory), into a row of sums of at most 255 * from; then across, into
  // sums of at most 255 * from * from, well inside 32 bits.
  const std::uint32_t whole = static_cast<std::uint32_t>(from * from);
  // sum / whole, rounded, as a multiply and a shift, for a divide per
  // channel is most of the time otherwise: with 46 bits the quotient of
  // any sum below 2^27 by any divisor below 2^19 comes out exact.
  const std::uint64_t reciprocal = (std::uint64_t{1} << 46) / whole + 1;
  auto mean = [&](std::uint32_t sum) {
    return static_cast<std::uint8_t>(((sum + whole / 2) * reciprocal) >> 46);
  };
  sums_.resize(from * 3);
  std::uint32_t* const sums = sums_.data();
  const std::size_t rowValues = from * 3;
  for (std::size_t y = 0; y < to; ++y) {
    const Span& down = spans_[y];
    std::fill(sums, sums + rowValues, 0);
    for (std::size_t k = 0; k < down.weights.size(); ++k) {
      const std::uint32_t w = down.weights[k];
      addWeighted(sums, source.data() + (down.first + k) * rowValues, rowValues, w);
    }
    std::uint8_t* out = &scaled[y * to * 3];
    for (std::size_t x = 0; x < to; ++x) {
      const Span& across = spans_[x];
      std::uint32_t r = 0, g = 0, b = 0;
      const std::uint32_t* sum = sums + static_cast<std::size_t>(across.first) * 3;
      for (const std::uint32_t w : across.weights) {
        r += w * sum[0];
        g += w * sum[1];
        b += w * sum[2];
        sum += 3;
      }
      out[x * 3] = mean(r);
      out[x * 3 + 1] = mean(g);
      out[x * 3 + 2] = mean(b);
    }
  }
}
