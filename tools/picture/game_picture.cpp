#include "tools/picture/game_picture.h"

#include "render/frame_drawing.h"

std::string GamePicture::open() {
  const std::string error = target_.open(kSize, kSize);
  if (!error.empty()) return "no off-screen picture: " + error;
  setFixedGlState();
  return {};
}

void GamePicture::draw(const GameSession& session, const std::vector<PathStrip>& paths,
                       std::vector<std::uint8_t>& rgb) {
  drawFrame(session);
  if (!paths.empty()) drawPathOverlay(paths);
  target_.readRgb(rgb);
  finishFrame();
}
