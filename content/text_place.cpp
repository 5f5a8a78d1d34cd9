/*
 * Moves a place forward by counting the line breaks passed.
 */
#include "content/text_place.h"

#include <algorithm>

TextPlace placeAfter(const char* from, TextPlace place, const char* at) {
  const auto breaks = static_cast<std::size_t>(std::count(from, at, '\n'));
  if (breaks == 0) {
    place.column += static_cast<std::size_t>(at - from);
    return place;
  }
  // At least one break was counted, so the walk back stops before it passes `from`.
  const char* lineStart = at;
  while (lineStart[-1] != '\n') --lineStart;
  return {place.line + breaks, 1 + static_cast<std::size_t>(at - lineStart)};
}
