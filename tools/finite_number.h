// A check for options that take numbers: CLI11's ranges let NaN through,
// for NaN compares false with both ends.
#pragma once

#include <CLI/CLI.hpp>

// Refuses NaN, infinities and what is not a number at all.
CLI::Validator finiteNumber();
