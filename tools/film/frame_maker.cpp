/*
 * Turns a session's moment into film pixels: drawn, scaled, then overlaid last, so that the key
 * lamps' cells stay whole pixels at every film size.
 */
#include "tools/film/frame_maker.h"

#include "tools/film/key_overlay.h"

FrameMaker::FrameMaker(GamePicture& picture, int size, bool overlay)
    : picture_(picture), size_(size), overlay_(overlay), scale_(GamePicture::kSize, size) {}

const std::vector<std::uint8_t>& FrameMaker::make(const FilmFrame& frame, const GameSession& view) {
  picture_.draw(view, {}, full_);
  scale_.scale(full_, scaled_);
  if (overlay_) drawKeyOverlay(scaled_, size_, frame.keys, frame.flightMs);
  return scaled_;
}
