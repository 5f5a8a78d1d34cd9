// A film's frame as it goes to the encoder: the game's picture of the
// moment, scaled to the film's size, with the key overlay when asked for.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/film/area_scale.h"
#include "tools/film/film_frames.h"
#include "tools/picture/game_picture.h"

class FrameMaker {
 public:
  // `picture` is open; frames are size x size, with the overlay or without.
  FrameMaker(GamePicture& picture, int size, bool overlay);

  // The frame's RGB pixels, rows from the top down, valid until the next call.
  const std::vector<std::uint8_t>& make(const FilmFrame& frame, const GameSession& view);

 private:
  GamePicture& picture_;
  int size_;
  bool overlay_;
  AreaScale scale_;
  std::vector<std::uint8_t> full_, scaled_;
};
