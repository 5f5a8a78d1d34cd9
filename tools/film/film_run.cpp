// The work of `glidrax-level film`: the inputs read, the output prepared,
// then the frames drawn, scaled and streamed to the format's encoder.

#include <iostream>
#include <string>
#include <vector>

#include "tools/command_messages.h"
#include "tools/film/film_encoder.h"
#include "tools/film/film_frames.h"
#include "tools/film/film_options.h"
#include "tools/film/film_palette.h"
#include "tools/film/frame_maker.h"
#include "tools/film/person_like_flight.h"
#include "tools/level_input.h"
#include "tools/output_file.h"
#include "tools/picture/camera_option.h"
#include "tools/terminal_progress.h"
#include "tools/tool_exit.h"

namespace {

// The GIF palette is made from this many frames at most, spread over the film.
constexpr std::int64_t kPaletteFrames = 100;

constexpr const char* kCommand = "film";

int fail(int code, const std::string& message) { return failWith(kCommand, code, message); }

std::string outcome(const FlightReport& report) {
  const std::string at = std::to_string(report.ms) + " ms";
  switch (report.end) {
    case FlightEnd::Arrived:
      return "reached the gate at " + at;
    case FlightEnd::TouchedWall:
      return "touched wall " + std::to_string(report.wall + 1) + " at " + at +
             " and was put back at the start";
    case FlightEnd::PassedThrough:
      return "passed through wall " + std::to_string(report.wall + 1) + " at " + at;
    case FlightEnd::NotThere:
      break;
  }
  return "was not at the gate by the end line at " + at;
}

// Draws every frame and streams it to the format's encoder, which writes
// the film to `out`; false with `error` naming the output when it fails.
// `progress` hears of each frame.
bool encodeFilm(const GameSession& start, const Flight& flight, const FilmPlan& plan,
                const FilmLength& length, const FilmOptions& options, FilmFormat format,
                GamePicture& picture, OutputFile& out, const SearchProgress& progress,
                std::string& error) {
  const double frames = static_cast<double>(length.moving + 1);
  auto tell = [&](const FilmFrame& frame, std::string_view stage) {
    if (progress) progress(static_cast<double>(frame.index) / frames, stage);
  };
  FrameMaker maker(picture, options.size, options.overlay);
  std::unique_ptr<FilmEncoder> encoder;
  FilmPalette palette;
  if (format == FilmFormat::Gif) {
    // A first run through the film counts the colours of some frames.
    const std::int64_t every = 1 + length.moving / kPaletteFrames;
    playFilm(start, flight, plan, length, [&](const FilmFrame& frame, const GameSession& view) {
      tell(frame, "choosing the GIF's palette");
      if (frame.index % every == 0 || frame.last) palette.count(maker.make(frame, view));
      return true;
    });
    palette.build();
    encoder = makeGifEncoder(options.size, palette, out, error);
  } else {
    encoder = makeWebpEncoder(options.size, options.quality, out, error);
  }
  const bool encoded = encoder &&
                       playFilm(start, flight, plan, length,
                                [&](const FilmFrame& frame, const GameSession& view) {
                                  tell(frame, "drawing the frames");
                                  return encoder->add(maker.make(frame, view), frame.filmMs, error);
                                }) &&
                       encoder->finish(plan.filmEndMs(length.moving), error);
  if (!encoded) error = options.output + ": " + error;
  return encoded;
}

}  // namespace

int runFilm(const FilmOptions& options) {
  FilmFormat format = FilmFormat::Webp;
  FilmPlan plan;
  GameSession start;
  std::string error;
  if (!planFilm(options, format, plan, error) ||
      !checkStandardInput({options.level, options.flight}, options.ship, error) ||
      !startLevelFrom(options.level, options.ship, start, error))
    return fail(kExitBadInput, error);
  start.camera = cameraFrom(options.camera);

  Flight flight;
  const bool flightGiven = !options.flight.empty();
  if (flightGiven) {
    std::string text;
    if (!readTextFile(options.flight, text, error) ||
        !parseFlight(inputName(options.flight), text, flight, error))
      return fail(kExitBadInput, error);
  }

  // Found out before any long work: no renderer to draw with, and an output
  // that cannot be written. The renderer first, so that one that fails
  // leaves no output behind.
  GamePicture picture;
  error = picture.open(kCommand);
  if (!error.empty()) return fail(kExitCannotHere, error);
  std::unique_ptr<OutputFile> out = OutputFile::open(
      options.output, {options.level, shipModelFor(options.level, options.ship), options.flight},
      error);
  if (!out) return fail(kExitBadInput, error);

  if (!flightGiven) {
    const FlightChoice choice = personLikeFlight(start, options.level);
    if (!choice.found)
      return fail(kExitNo, inputName(options.level) + ": no flight to film: " + choice.fault);
    flight = choice.flight;
    std::cout << "glidrax-level film: filming " << choice.what << std::endl;
  }
  FilmLength length;
  if (!measureFilm(start, flight, plan, length))
    return fail(kExitBadInput, "--from " + std::to_string(options.fromMs) +
                                   " ms: the film ends at " +
                                   std::to_string(static_cast<std::int64_t>(length.endMs)) +
                                   " ms, the flight " + outcome(length.report));

  const std::int64_t filmEndMs = plan.filmEndMs(length.moving);
  TerminalProgress progress("glidrax-level film");
  const bool encoded = encodeFilm(start, flight, plan, length, options, format, picture, *out,
                                  progress.progress(), error);
  progress.clear();
  if (!encoded || !out->commit(error)) return fail(kExitBadInput, error);

  // A film stopped by --to tells how the whole flight went on.
  const bool cut = length.endMs < static_cast<double>(length.report.ms);
  std::cout << "glidrax-level film: wrote " << options.output << ": " << length.moving + 1
            << " frames, " << decimals(static_cast<double>(filmEndMs) / 1000, 2)
            << " s, of the flight from " << decimals(plan.fromMs / 1000, 2) << " s to "
            << decimals(length.endMs / 1000, 2) << " s; " << (cut ? "the whole flight " : "it ")
            << outcome(length.report) << "\n";
  return kExitYes;
}
