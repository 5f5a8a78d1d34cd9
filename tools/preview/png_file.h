// Writing a picture as an 8-bit RGB PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// `rgb` holds width x height pixels, rows from the top down. The file is
// written beside and renamed into place, and never over one of `inputs`.
// Answers an empty string, or what went wrong, naming the file.
std::string writeRgbPng(const std::string& path, const std::vector<std::string>& inputs, int width,
                        int height, const std::vector<std::uint8_t>& rgb);
