// glidrax-level preview: the game's first frame of a level as a PNG, drawn by
// the game's own frame code into an off-screen context, with no window and
// no X server.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "content/flight_text.h"
#include "content/quoted_word.h"
#include "render/path_overlay.h"
#include "sim/controls.h"
#include "sim/game_session.h"
#include "sim/view_geometry.h"
#include "tools/command_messages.h"
#include "tools/commands.h"
#include "tools/level_input.h"
#include "tools/output_file.h"
#include "tools/picture/camera_option.h"
#include "tools/picture/game_picture.h"
#include "tools/preview/flight_path.h"
#include "tools/preview/png_file.h"
#include "tools/tool_exit.h"

namespace {

constexpr const char* kCommand = "preview";

// The values as parsed. An empty flight, camera or pose means that the option was not given, and
// runPreview tests for just that.
struct PreviewOptions {
  std::string level, output, ship, keys, flight;
  std::vector<double> camera, pose;
};

// The keys held for the picture: any of U, L and R, at most one of L and R.
bool pressKeys(GameSession& session, const std::string& keys, std::string& error) {
  for (char key : keys) {
    const char* at = std::strchr("ULR", key);
    // strchr also matches the terminating null, so a null character needs its own test. find and
    // rfind differ when a key is repeated: in "ULU" the U is found at 0 and at 2.
    if (key == '\0' || at == nullptr || keys.find(key) != keys.rfind(key)) {
      error = "--keys: expected any of U, L and R, each once, found " + quotedWord(keys);
      return false;
    }
    // Keys are pressed as they are read, so a later error leaves the earlier ones held; the caller
    // must not draw the session after a false.
    onKeyDown(session, key == 'U' ? kKeyUp : key == 'L' ? kKeyLeft : kKeyRight);
  }
  if (keys.find('L') != std::string::npos && keys.find('R') != std::string::npos) {
    error = "--keys: L and R spin opposite ways; give at most one of them";
    return false;
  }
  return true;
}

// Reads and checks the inputs first, then starts the renderer, then opens the output, so that a
// mistake in the options or files is reported before either exists. Each failure returns at once
// with its own message and exit code.
int runPreview(const PreviewOptions& options) {
  std::string error;
  // Needed again when the output is opened, so that the picture cannot replace the ship model.
  const std::string ship = shipModelFor(options.level, options.ship);
  if (!checkStandardInput({options.level, options.flight}, options.ship, error))
    return failWith(kCommand, kExitBadInput, error);
  GameSession session;
  if (!startLevelFrom(options.level, options.ship, session, error))
    return failWith(kCommand, kExitBadInput, error);

  std::vector<PathStrip> path;
  if (!options.flight.empty()) {
    Flight flight;
    std::string text;
    if (!readTextFile(options.flight, text, error) ||
        !parseFlight(inputName(options.flight), text, flight, error))
      return failWith(kCommand, kExitBadInput, error);
    // Flown before --pose and --keys change the session, so the line begins at the level's own
    // start even when the ship is drawn elsewhere.
    path = {flightPath(session, flight)};
  }
  if (!options.pose.empty()) {
    // The session keeps places divided by the level's scale: with a scale of 0.5, an X of 3 is
    // stored as 6. The heading is not scaled.
    session.state.x = options.pose[0] / session.level.scale;
    session.state.y = options.pose[1] / session.level.scale;
    session.state.angle = options.pose[2];
    // Finite options can still overflow in the division: 1e308 with a scale of 0.01 is past the
    // range of a double.
    if (!std::isfinite(session.state.x) || !std::isfinite(session.state.y))
      return failWith(kCommand, kExitBadInput,
                      "--pose: the place is too far for the level's scale: it lies at infinity");
  }
  session.camera = cameraFrom(options.camera);
  if (!pressKeys(session, options.keys, error)) return failWith(kCommand, kExitBadInput, error);

  // The renderer first: one that fails leaves no output behind.
  GamePicture picture;
  error = picture.open(kCommand);
  if (!error.empty()) return failWith(kCommand, kExitCannotHere, error);
  // Opened before the drawing, so an output that cannot be written, or that is one of the inputs,
  // is refused first. A return before commit() destroys it, which removes the temporary file.
  std::unique_ptr<OutputFile> out =
      OutputFile::open(options.output, {options.level, ship, options.flight}, error);
  if (!out) return failWith(kCommand, kExitBadInput, error);
  std::vector<std::uint8_t> rgb;
  picture.draw(session, path, rgb);
  // An empty answer does not mean that the bytes were written: a failed write is kept in the
  // output and comes back from commit().
  error = writeRgbPng(*out, GamePicture::kSize, GamePicture::kSize, rgb);
  if (!error.empty()) return failWith(kCommand, kExitBadInput, options.output + ": " + error);
  if (!out->commit(error)) return failWith(kCommand, kExitBadInput, error);
  return kExitYes;
}

}  // namespace

CommandDeclaration previewCommand(CommandRun& run) {
  // Shared, because the parser fills the options in after this function has returned and the
  // stored job reads them later still.
  auto options = std::make_shared<PreviewOptions>();
  CommandDeclaration command{
      "preview", "Draw the game's first frame of LEVEL as a " + std::to_string(kWindowSize) +
                     " x " + std::to_string(kWindowSize) + " PNG, with no window or X server"};
  addLevelOptions(command, options->level, options->ship);
  command.option("-o,--output", options->output, "the PNG file to write (- for standard output)")
      .required();
  addCameraOption(command, options->camera);
  // The list of three is what lets runPreview index the pose without checking its size.
  command
      .option("--pose", options->pose,
              "the ship's place in level units and its heading in degrees "
              "(default: the level's start, heading 0)")
      .list(',', 3, "X,Y,HEADING")
      .check(finiteNumber());
  command.option("--keys", options->keys,
                 "controls held, to show the exhaust cones: any of U, L and R");
  command.option("--flight", options->flight,
                 "draw the path this flight file flies, as a thin magenta line "
                 "(- for standard input)");
  command.footer = exitCodeFooter("the picture was written", {}, "no off-screen renderer here");
  // Choosing the command only stores the job in run; nothing is drawn until run is called. run is
  // captured by reference, so it must outlive the declaration.
  command.chosen = [options, &run] { run = [options] { return runPreview(*options); }; };
  return command;
}
