// What `glidrax-level film` is asked to do, as its command line gives it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/flight_text.h"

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

// Films the flight; answers the tool's exit code.
int runFilm(const FilmOptions& options);
