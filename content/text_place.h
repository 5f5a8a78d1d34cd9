// A place in a content file's text, as editors count it: the line from 1 and
// the column from 1, counted in bytes.
#pragma once

#include <cstddef>

struct TextPlace {
  std::size_t line = 0;  // 0: no place in the text
  std::size_t column = 0;
};

// The place of `at`, walking on from `from`, whose place is `place`: one walk
// over the text between them, so that places found in order cost one pass.
TextPlace placeAfter(const char* from, TextPlace place, const char* at);

// The place of `at` in a text that begins at `begin`.
inline TextPlace placeIn(const char* begin, const char* at) {
  return placeAfter(begin, {1, 1}, at);
}
