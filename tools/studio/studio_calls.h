// What the level studio in a browser asks of the game's own code: the level
// reader and writer, check's findings, the ladder's rating in pieces that
// workers share, and flights to watch. Answers are JSON texts, for the page's
// JSON.parse, but for the level's numbers and its text.
// Files are named by `name` in messages; they are written into a folder of
// the program's own file system (MEMFS in the browser), where the level
// tool's code reads them as it reads files on the desktop.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace studio {

// The level in level units as written, as the numbers writeLevel takes
// (below); false with the reader's own message when it does not read. Numbers,
// not JSON: a level of 100,000 walls reaches the page in milliseconds.
bool readLevel(std::string_view text, const std::string& name, std::vector<double>& numbers,
               std::string& message);

// The level text of scale, start x, start y, gate x1 y1 x2 y2, then each
// wall's x1 y1 x2 y2: `count` numbers at `numbers`.
std::string writeLevel(const double* numbers, std::size_t count);

// [{"message", "file", "severity", "wall", "point", "at"}]: check's findings
// on the level, with `shipText` as the ship.model beside it, then those on
// the ship, as `glidrax-level check` prints them for the level alone.
std::string findings(std::string_view text, const std::string& name, std::string_view shipText);

// {"faces": [{"points": [[x, y], ...], "colour": [r, g, b]}]}: the ship's
// faces on the level plane, in level units, around its centre at angle 0.
std::string shipOutline(std::string_view shipText, double levelScale);

// The rating, in three pieces so that the trials spread over workers:
// prepare loads the level and finds its route and the perfect flight (each
// worker prepares the same, for the same text); trials flies jobs
// [first, last) of the 5 × `trials` (rung by rung) and answers one line a
// trial, "<arrived 0|1> <ms> <fault>"; report takes every trial's line in
// job order and answers exactly what `glidrax-level rate --format json` prints.
std::string ratePrepare(std::string_view text, const std::string& name, std::string_view shipText,
                        std::int32_t stepMs);
std::string rateTrials(std::uint64_t seed, int trials, std::int32_t stepMs, int first, int last);
std::string rateReport(std::string_view trialLines, std::uint64_t seed, int trials,
                       std::int32_t stepMs);

// {"ok", "message", "points": [[ms, x, y, angle, keys]], "arrived", "trial"}: the
// autopilot along the rating's route ("route"), or the first of a rung's
// `trials` seeded trials that reaches the gate, replayed step by step; keys
// is a bit set: 1 thrust, 2 left, 4 right. Positions in level units.
std::string ghost(std::string_view text, const std::string& name, std::string_view shipText,
                  const std::string& rung, std::uint64_t seed, int trials);

}  // namespace studio
