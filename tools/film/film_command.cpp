// glidrax-level film LEVEL [FLIGHT] -o OUT.webp|OUT.gif: an animated picture
// of a flight, each frame the game's own picture of that moment.
#include <memory>
#include <string>

#include "sim/view_geometry.h"
#include "tools/command_messages.h"
#include "tools/commands.h"
#include "tools/film/film_options.h"
#include "tools/level_input.h"
#include "tools/picture/camera_option.h"

// Declares the film command: where each option's value goes, which ranges it must lie in, and what
// happens once the command is chosen. Parsed values land in one FilmOptions, and choosing the
// command only stores a call to runFilm in `run`, so no filming starts while arguments are read.
// Rules that tie options to each other or to the output's name are not declared here; planFilm
// checks those.
CommandDeclaration filmCommand(CommandRun& run) {
  // The declared options keep plain pointers into this object after the function returns; the copy
  // captured by `chosen` keeps it alive.
  auto options = std::make_shared<FilmOptions>();
  CommandDeclaration film{
      "film",
      "Film a flight of LEVEL as an animated WebP or GIF: every frame the game's own picture, "
      "drawn off-screen with no window or X server"};
  film.footer =
      "Without FLIGHT, a person-like flight along the route that rate uses is filmed.\n" +
      exitCodeFooter("the film was written", "no FLIGHT given and no flight to the gate found",
                     "no off-screen renderer here");
  addLevelOptions(film, options->level, options->ship);
  film.option("flight", options->flight,
              "the timeline (.flight) file, - for standard input (default: a person-like "
              "flight)");
  film.option("-o,--output", options->output, "the film to write: OUT.webp or OUT.gif").required();
  addCameraOption(film, options->camera);
  film.option("--dt", options->stepMs, "the flight step in ms, as fly's")
      .showDefault()
      .check(NumberRange{1, 1000});
  film.option("--fps", options->fps, "frames a second of film")
      .showDefault()
      .check(NumberRange{1, 100});
  film.option(
          "--size", options->size,
          "the film's width and height in pixels (" + std::to_string(kWindowSize) + ": the game's)")
      .showDefault()
      .check(NumberRange{16, kWindowSize});
  film.option("--from", options->fromMs, "start the film at this flight time, in ms")
      .check(NumberRange{std::int64_t{0}, kLongestFlightMs});
  // Starting at 1 keeps -1 free to mean that no end was given.
  film.option("--to", options->toMs,
              "end the film at this flight time, in ms (default: the gate or the flight's end)")
      .check(NumberRange{std::int64_t{1}, kLongestFlightMs});
  film.option("--speed", options->speed, "play the flight this many times as fast")
      .showDefault()
      .check(finiteNumber())
      .check(NumberRange{0.1, 100.0});
  // A negative quality cannot be typed, so -1 still means lossless.
  film.option("--quality", options->quality,
              "lossy WebP at this quality, 0 to 100 (default: lossless)")
      .check(NumberRange{0, 100});
  film.option("--overlay", options->overlay,
              "draw the Left, Up and Right key lamps and the flight time in a corner");
  // `run` is held by reference and must outlive the declaration; the stored call shares ownership
  // of the options.
  film.chosen = [options, &run] { run = [options] { return runFilm(*options); }; };
  return film;
}
