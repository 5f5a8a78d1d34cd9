// Writing a picture as an 8-bit RGB PNG file: through libpng on Linux, through
// the system's own encoder on Windows (platform/system_png.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/output_file.h"

// Writes the picture to `out`; `rgb` holds width x height pixels, rows from
// the top down. Answers an empty string, or what went wrong in the encoder.
// A failed write stops the writer; `out` keeps the system's reason, and its
// commit() reports it.
std::string writeRgbPng(OutputFile& out, int width, int height,
                        const std::vector<std::uint8_t>& rgb);

// What both writers refuse before they start: a picture of no size, or
// pixels that do not fill it exactly.
inline bool rgbFitsSize(int width, int height, const std::vector<std::uint8_t>& rgb) {
  return width > 0 && height > 0 &&
         rgb.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
}
