// glidrax-level film LEVEL [FLIGHT] -o OUT.webp|OUT.gif: an animated picture
// of a flight, each frame the game's own picture of that moment.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "sim/view_geometry.h"
#include "tools/command_messages.h"
#include "tools/commands.h"
#include "tools/film/film_options.h"
#include "tools/level_input.h"
#include "tools/picture/camera_option.h"

void addFilmCommand(CLI::App& app, CommandRun& run) {
  auto options = std::make_shared<FilmOptions>();
  CLI::App* film = app.add_subcommand(
      "film",
      "Film a flight of LEVEL as an animated WebP or GIF: every frame the game's own picture, "
      "drawn off-screen with no window or X server");
  film->footer("Without FLIGHT, a person-like flight along the route that rate uses is filmed.\n" +
               exitCodeFooter("the film was written",
                              "no FLIGHT given and no flight to the gate found",
                              "no off-screen renderer here"));
  addLevelOptions(*film, options->level, options->ship);
  film->add_option("flight", options->flight,
                   "the timeline (.flight) file, - for standard input (default: a person-like "
                   "flight)");
  film->add_option("-o,--output", options->output, "the film to write: OUT.webp or OUT.gif")
      ->required();
  addCameraOption(*film, options->camera);
  film->add_option("--dt", options->stepMs, "the flight step in ms, as fly's")
      ->capture_default_str()
      ->check(CLI::Range(1, 1000));
  film->add_option("--fps", options->fps, "frames a second of film")
      ->capture_default_str()
      ->check(CLI::Range(1, 100));
  film->add_option(
          "--size", options->size,
          "the film's width and height in pixels (" + std::to_string(kWindowSize) + ": the game's)")
      ->capture_default_str()
      ->check(CLI::Range(16, kWindowSize));
  film->add_option("--from", options->fromMs, "start the film at this flight time, in ms")
      ->check(CLI::Range(std::int64_t{0}, kLongestFlightMs));
  film->add_option(
          "--to", options->toMs,
          "end the film at this flight time, in ms (default: the gate or the flight's end)")
      ->check(CLI::Range(std::int64_t{1}, kLongestFlightMs));
  film->add_option("--speed", options->speed, "play the flight this many times as fast")
      ->capture_default_str()
      ->check(finiteNumber())
      ->check(CLI::Range(0.1, 100.0));
  film->add_option("--quality", options->quality,
                   "lossy WebP at this quality, 0 to 100 (default: lossless)")
      ->check(CLI::Range(0, 100));
  film->add_flag("--overlay", options->overlay,
                 "draw the Left, Up and Right key lamps and the flight time in a corner");
  film->callback([options, &run] { run = [options] { return runFilm(*options); }; });
}
