// Writing a picture as an 8-bit RGB PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// `rgb` holds width x height pixels, rows from the top down. Answers an
// empty string, or what went wrong, naming the file.
std::string writeRgbPng(const std::string& path, int width, int height,
                        const std::vector<std::uint8_t>& rgb);
