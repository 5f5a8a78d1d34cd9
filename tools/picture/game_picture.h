// The game's picture of a session, as its window shows it, drawn off-screen
// by the game's own frame code: what preview and film both draw.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "render/offscreen_target.h"
#include "render/path_overlay.h"
#include "sim/view_geometry.h"

struct GameSession;

class GamePicture {
 public:
  static constexpr int kSize = kWindowSize;  // the game window's, which its GL picture fills

  // Makes the off-screen context current with the game's fixed GL state.
  // Answers an empty string, or the one message every command gives when
  // this environment has no off-screen renderer. Open it before the
  // command's output, so that a renderer that fails leaves no output
  // behind. A renderer that stops answering ends the process with exit 3,
  // a line from `command` and the partial outputs removed.
  std::string open(std::string_view command);

  // The frame of `session` with `paths` drawn over it: kSize x kSize 8-bit
  // RGB, rows from the top down, into `rgb` (reused from frame to frame).
  void draw(const GameSession& session, const std::vector<PathStrip>& paths,
            std::vector<std::uint8_t>& rgb);

 private:
  OffscreenTarget target_;
};
