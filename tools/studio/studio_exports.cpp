// The studio's calls with a C interface, for the page's script: texts in as
// NUL-terminated UTF-8, each answer a text that stays valid until the next call.
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/rate/rate_report.h"
#include "tools/studio/studio_calls.h"

namespace {

std::string answer;
std::vector<double> levelNumbers;

// The answer of `call`; a failure the call did not foresee (memory that
// cannot grow, ...) answers "\x01" and what failed, which the page's script
// turns into an Error, so that one failed call leaves the module working.
template <typename Call>
const char* give(Call call) {
  try {
    answer = call();
  } catch (const std::exception& e) {
    answer = std::string("\x01") + e.what();
  }
  return answer.c_str();
}

// A seed as rate reads it; anything else answers an error, as a failed call does.
std::uint64_t seedOf(const char* text) {
  std::uint64_t seed = 0;
  if (!readSeed(text, seed)) throw std::invalid_argument("not a seed: " + std::string(text));
  return seed;
}

}  // namespace

extern "C" {

// The reader's message, empty when the level reads; its numbers are then at
// studio_level_numbers, studio_level_number_count of them.
const char* studio_read_level(const char* text, const char* name) {
  std::string message;
  return give([&] {
    return studio::readLevel(text, name, levelNumbers, message) ? std::string() : message;
  });
}

const double* studio_level_numbers() { return levelNumbers.data(); }

int studio_level_number_count() { return static_cast<int>(levelNumbers.size()); }

const char* studio_write_level(const double* numbers, int count) {
  return give(
      [&] { return studio::writeLevel(numbers, count > 0 ? static_cast<std::size_t>(count) : 0); });
}

const char* studio_findings(const char* text, const char* name, const char* ship) {
  return give([&] { return studio::findings(text, name, ship); });
}

const char* studio_ship_outline(const char* ship, double levelScale) {
  return give([&] { return studio::shipOutline(ship, levelScale); });
}

const char* studio_rate_prepare(const char* text, const char* name, const char* ship, int stepMs) {
  return give([&] { return studio::ratePrepare(text, name, ship, stepMs); });
}

// The seed comes as text: a JavaScript number cannot hold every 64-bit seed.
const char* studio_rate_trials(const char* seed, int trials, int stepMs, int first, int last) {
  return give([&] { return studio::rateTrials(seedOf(seed), trials, stepMs, first, last); });
}

const char* studio_rate_report(const char* lines, const char* seed, int trials, int stepMs) {
  return give([&] { return studio::rateReport(lines, seedOf(seed), trials, stepMs); });
}

const char* studio_ghost(const char* text, const char* name, const char* ship, const char* rung,
                         const char* seed, int trials) {
  return give([&] { return studio::ghost(text, name, ship, rung, seedOf(seed), trials); });
}

}  // extern "C"
