/*
 * Draws a session into an off-screen target and reads its pixels back, ending the process if the
 * renderer stalls. open() must succeed before draw(), since it sets up both the target and the GL
 * state.
 */
#include "tools/picture/game_picture.h"

#include <cstdlib>

#include "render/frame_drawing.h"
#include "tools/command_messages.h"
#include "tools/output_file.h"
#include "tools/tool_exit.h"

namespace {

// Kept at file level because endStalled takes no arguments. It is only a view, so the command's
// characters must outlive the picture.
std::string_view stalledCommand;

void endStalled() {
  tellUser(stalledCommand,
           "no off-screen picture: the renderer did not finish a frame in " +
               std::to_string(kLongestPictureRead.count()) +
               " s (too little memory for its threads? LP_NUM_THREADS=0 draws without them)");
  // _Exit runs no destructors, so the temporary files have to be removed explicitly first.
  removePendingOutputs();
  std::_Exit(kExitCannotHere);
}

}  // namespace

std::string GamePicture::open(std::string_view command) {
  stalledCommand = command;
  const std::string error = target_.open(kSize, kSize, endStalled);
  if (!error.empty()) return "no off-screen picture: " + error;
  setFixedGlState();
  return {};
}

void GamePicture::draw(const GameSession& session, const std::vector<PathStrip>& paths,
                       std::vector<std::uint8_t>& rgb) {
  drawFrame(session);
  if (!paths.empty()) drawPathOverlay(paths);
  // Read after the overlay, so that the paths are in the pixels.
  target_.readRgb(rgb);
  finishFrame();
}
