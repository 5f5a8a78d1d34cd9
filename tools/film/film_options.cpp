/*
 * Turns the film command's options into a format and a FilmPlan, checking what a range on a single
 * option cannot. The output's name decides the format first, since the limits on quality and frame
 * rate apply to GIF alone. The first problem found ends the work with its message in `error`.
 */
#include "tools/film/film_options.h"

#include <algorithm>
#include <cctype>

namespace {

// GIF counts delays in centiseconds, and browsers slow any frame shorter
// than two of them down to ten.
constexpr int kGifMostFps = 50;

// Only `name` is lowered, so `suffix` must be lower case already: "OUT.GIF" ends with ".gif".
bool endsWith(const std::string& name, const std::string& suffix) {
  if (name.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), name.end() - suffix.size(), [](char a, char b) {
    return a == std::tolower(static_cast<unsigned char>(b));
  });
}

// The format the output's name asks for; false with `error` when it names none.
bool chooseFormat(const FilmOptions& options, FilmFormat& format, std::string& error) {
  if (endsWith(options.output, ".webp")) {
    format = FilmFormat::Webp;
    return true;
  }
  if (!endsWith(options.output, ".gif")) {
    error = options.output + ": a film is written as .webp or .gif; name the output so";
    return false;
  }
  format = FilmFormat::Gif;
  // Zero is a given quality too, so --quality 0 is refused for a GIF.
  if (options.quality >= 0) {
    error = "--quality is for .webp films; a GIF is always in a palette made for the film";
    return false;
  }
  if (options.fps > kGifMostFps) {
    error = "--fps " + std::to_string(options.fps) + ": a GIF plays at most " +
            std::to_string(kGifMostFps) + " frames a second";
    return false;
  }
  return true;
}

}  // namespace

bool planFilm(const FilmOptions& options, FilmFormat& format, FilmPlan& plan, std::string& error) {
  if (!chooseFormat(options, format, error)) return false;
  // Resetting leaves toMs at infinity, so without --to measureFilm's minimum picks the flight's
  // own end.
  plan = {};
  plan.stepMs = options.stepMs;
  plan.fps = options.fps;
  plan.speed = options.speed;
  plan.fromMs = static_cast<double>(options.fromMs);
  if (options.toMs >= 0) {
    // Equal times are refused as well: --from 2000 --to 2000 would leave no moving frame.
    if (options.toMs <= options.fromMs) {
      error = "--to " + std::to_string(options.toMs) + " ms: the film must end after --from " +
              std::to_string(options.fromMs) + " ms";
      return false;
    }
    plan.toMs = static_cast<double>(options.toMs);
  }
  return true;
}
