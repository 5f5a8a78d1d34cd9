// The first level's number from the program's argument text.
#pragma once

#include <cstdint>

// The leading decimal integer of `text`: leading white space skipped, one
// optional sign, then digits; 0 without digits; clamped to the signed
// 32-bit range.
std::int32_t leadingInteger(const char* text);

// The level to start with: the leading integer, or 1 where that is 0.
std::int32_t firstLevelNumber(const char* argumentText);
