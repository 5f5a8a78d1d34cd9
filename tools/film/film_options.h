// What `glidrax-level film` is asked to do, as its command line gives it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pilot/flight_timeline.h"
#include "tools/film/film_frames.h"

struct FilmOptions {
  std::string level, ship, flight, output;
  std::vector<double> camera;
  std::int32_t stepMs = kFlightStepMs;
  int fps = 25;
  int size = 350;
  std::int64_t fromMs = 0;
  std::int64_t toMs = -1;  // none given: the flight's end
  double speed = 1;
  int quality = -1;  // none given: lossless
  bool overlay = false;
};

enum class FilmFormat { Webp, Gif };

// The film's format, from the output's name, and its plan, from the
// options, before any file is read; false with `error` in one line when the
// options cannot make a film.
bool planFilm(const FilmOptions& options, FilmFormat& format, FilmPlan& plan, std::string& error);

// Films the flight; answers the tool's exit code.
int runFilm(const FilmOptions& options);
