// The film's own picture work, apart from the GL drawing: the area scaling
// and the palette made for a GIF.
#include <gtest/gtest.h>

#include <numeric>

#include "sim/view_geometry.h"
#include "tools/film/area_scale.h"
#include "tools/film/film_palette.h"

namespace {

std::vector<std::uint8_t> picture(int size, std::uint8_t grey) {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 3, grey);
}

long total(const std::vector<std::uint8_t>& rgb) {
  return std::accumulate(rgb.begin(), rgb.end(), 0L);
}

TEST(AreaScale, KeepsEveryPartOfThinLinesAtAnySize) {
  for (const int to : {kWindowSize, 350, 333, 256, 101, 16}) {
    SCOPED_TRACE(to);
    // A flat grey stays that grey.
    std::vector<std::uint8_t> scaled;
    AreaScale scale(kWindowSize, to);
    scale.scale(picture(kWindowSize, 137), scaled);
    ASSERT_EQ(scaled.size(), static_cast<std::size_t>(to) * to * 3);
    for (const std::uint8_t value : scaled) ASSERT_EQ(value, 137);
    // A one-pixel white line, across and then down, keeps its light in
    // every output row and column (the nearest pixel would drop some), and
    // all of it, give or take the rounding of each pixel.
    for (const bool across : {true, false}) {
      std::vector<std::uint8_t> line = picture(kWindowSize, 0);
      for (int i = 0; i < kWindowSize; ++i) {
        const int x = across ? i : 351, y = across ? 351 : i;
        for (int c = 0; c < 3; ++c)
          line[(static_cast<std::size_t>(y) * kWindowSize + x) * 3 + c] = 255;
      }
      scale.scale(line, scaled);
      const double expected = 255.0 * kWindowSize * 3 * to / kWindowSize * to / kWindowSize;
      EXPECT_NEAR(total(scaled), expected, 3.0 * to * 2);
      for (int i = 0; i < to; ++i) {
        long lit = 0;
        for (int j = 0; j < to; ++j) {
          const int x = across ? i : j, y = across ? j : i;
          lit += scaled[(static_cast<std::size_t>(y) * to + x) * 3];
        }
        EXPECT_GT(lit, 0) << (across ? "column " : "row ") << i;
      }
    }
  }
}

TEST(AreaScale, HalvingIsTheMeanOfFourPixels) {
  std::vector<std::uint8_t> source(4 * 4 * 3, 0), scaled;
  const std::uint8_t quad[4] = {10, 20, 30, 41};  // the mean, 25.25, rounds to 25
  for (int i = 0; i < 4; ++i) source[((i / 2) * 4 + i % 2) * 3] = quad[i];
  AreaScale(4, 2).scale(source, scaled);
  EXPECT_EQ(scaled[0], 25);
  EXPECT_EQ(scaled[3], 0);
}

TEST(FilmPalette, FewColoursExactlyAndManyNearly) {
  // Up to 256 colours: each kept as it is.
  FilmPalette few;
  std::vector<std::uint8_t> rgb;
  for (int i = 0; i < 256; ++i) {
    const std::uint8_t c[3] = {static_cast<std::uint8_t>(i & 0xe0),
                               static_cast<std::uint8_t>((i & 0x1c) << 3),
                               static_cast<std::uint8_t>((i & 3) << 6)};
    rgb.insert(rgb.end(), c, c + 3);
  }
  few.count(rgb);
  few.build();
  ASSERT_EQ(few.colours().size(), 256u);
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    const FilmPalette::Colour& got = few.colours()[few.index(rgb[i], rgb[i + 1], rgb[i + 2])];
    EXPECT_EQ(got, (FilmPalette::Colour{rgb[i], rgb[i + 1], rgb[i + 2]}));
  }
  // Every grey and more: 256 colours at most, each grey near its own.
  FilmPalette many;
  std::vector<std::uint8_t> greys;
  for (int i = 0; i < 256; ++i)
    for (int j = 0; j < 3; ++j) {
      greys.insert(greys.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
                                 static_cast<std::uint8_t>(255 - j)});
    }
  many.count(greys);
  many.build();
  EXPECT_LE(many.colours().size(), 256u);
  for (int i = 0; i < 256; i += 5) {
    const FilmPalette::Colour& got = many.colours()[many.index(i, i, 254)];
    EXPECT_NEAR(got[0], i, 8);
    EXPECT_NEAR(got[2], 254, 8);
  }
}

}  // namespace
