// Writing a picture as an 8-bit RGB PNG file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Writes the picture to `file`; `rgb` holds width x height pixels, rows from
// the top down. Answers an empty string, or what went wrong. The caller
// flushes and closes the file, and reports its write failures.
std::string writeRgbPng(std::FILE* file, int width, int height,
                        const std::vector<std::uint8_t>& rgb);
