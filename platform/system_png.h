// PNG encoding by the system's own encoder, on Windows: the Windows Imaging
// Component, which every Windows since Vista carries. (Linux programs use
// libpng instead.)
#pragma once

#ifdef _WIN32
#include <cstdint>
#include <string>

// Encodes width x height 8-bit RGB pixels (rgb, rows from the top down,
// width * height * 3 bytes) as a PNG file's bytes into `png`. Answers an
// empty string, or the step that failed with the system's HRESULT.
std::string encodePngWithSystem(int width, int height, const std::uint8_t* rgb, std::string& png);
#endif
