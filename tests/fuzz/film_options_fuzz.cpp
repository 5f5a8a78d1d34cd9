// film's options on any command line: the input is the arguments after
// "glidrax-level film", split at NUL bytes, read by the command's own
// parser and planned by its own checks, up to where the film would be
// drawn. What is refused is refused in one line; what is accepted is a film
// the encoders can make: a format its name gives, and numbers in range.
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "sim/view_geometry.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tools/command_line_reader.h"
#include "tools/commands.h"
#include "tools/film/film_options.h"

// The command's run, here: its options planned, nothing drawn.
int runFilm(const FilmOptions& options) {
  FilmFormat format = FilmFormat::Webp;
  FilmPlan plan;
  std::string error;
  if (!planFilm(options, format, plan, error)) {
    // One line, but for what the output's own name brings (the tool's
    // messages escape its bytes and prefix each line it makes).
    FUZZ_CHECK(!error.empty());
    if (const std::size_t named = error.find(options.output); named != std::string::npos)
      error.erase(named, options.output.size());
    FUZZ_CHECK(error.find('\n') == std::string::npos);
    return 2;
  }
  // The format is the one the output's name ends with, in any case.
  std::string end =
      options.output.substr(options.output.size() - (format == FilmFormat::Gif ? 4 : 5));
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  FUZZ_CHECK(end == (format == FilmFormat::Gif ? ".gif" : ".webp"));
  FUZZ_CHECK(plan.fps >= 1 && plan.fps <= (format == FilmFormat::Gif ? 50 : 100));
  FUZZ_CHECK(options.size >= 16 && options.size <= kWindowSize);
  FUZZ_CHECK(plan.stepMs >= 1 && plan.stepMs <= 1000);
  FUZZ_CHECK(std::isfinite(plan.speed) && plan.speed >= 0.1 && plan.speed <= 100);
  FUZZ_CHECK(plan.fromMs >= 0 && plan.fromMs < plan.toMs);
  FUZZ_CHECK(std::isfinite(plan.flightMsPerFrame()) && plan.flightMsPerFrame() > 0);
  if (format == FilmFormat::Gif) FUZZ_CHECK(options.quality < 0);
  FUZZ_CHECK(options.quality <= 100);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words = {"glidrax-level", "film", ""};
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.emplace_back();
    } else {
      words.back() += static_cast<char>(data[i]);
    }
  }
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  CommandRun run;
  ToolDeclaration tool{"glidrax-level", "film options"};
  tool.commands.push_back(filmCommand(run));
  std::ostringstream help;
  const CommandLineRead read =
      readCommandLine(tool, static_cast<int>(argv.size()), argv.data(), help);
  // Refused: the tool names the option and exits 2; help: it exits 0.
  if (read.outcome != CommandLineRead::Outcome::Chosen) return 0;
  if (run) {
    const int code = run();
    FUZZ_CHECK(code == 0 || code == 2);
  }
  return 0;
}
