// Where the items of a content file stand in its text, for the designer's
// check, which names lines and columns in its warnings; the game asks for
// none. Places are byte offsets; an item the read did not reach has none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "content/text_place.h"

inline constexpr std::size_t kNoPlace = SIZE_MAX;

// Where a failed read stopped, and its message without "<file>:<line>:<column>: ".
struct ReadStop {
  TextPlace place;
  std::string fault;
  bool labelFault = false;  // the reader blamed a label: missing, or of two words
};

struct LevelPlaces {
  std::size_t scale = kNoPlace, start = kNoPlace, wallCount = kNoPlace;
  std::size_t wallsCounted = 0;    // the wall count, once read
  std::vector<std::size_t> walls;  // the first number of each wall read
  std::size_t label = kNoPlace, finish = kNoPlace;
  ReadStop stop;
};

// A colour number outside 0..255, which the reader keeps modulo 256.
struct WrappedColour {
  std::size_t at = kNoPlace;
  std::int32_t value = 0;
};

struct ShipPlaces {
  std::size_t scale = kNoPlace, faceCount = kNoPlace, hullCount = kNoPlace;
  std::size_t hullPointsCounted = 0;      // the hull point count, once read
  std::vector<std::size_t> vertexCounts;  // of each face read
  std::vector<WrappedColour> wrappedColours;
  ReadStop stop;
};
