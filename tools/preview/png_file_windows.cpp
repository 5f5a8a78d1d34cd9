// The PNG writer on Windows: the system's encoder packs the picture, and the
// bytes go into the output the command hands it.
#include "platform/system_png.h"
#include "tools/preview/png_file.h"

std::string writeRgbPng(OutputFile& out, int width, int height,
                        const std::vector<std::uint8_t>& rgb) {
  if (!rgbFitsSize(width, height, rgb)) return "the picture's pixels do not match its size";
  std::string png;
  std::string error = encodePngWithSystem(width, height, rgb.data(), png);
  if (!error.empty()) return error;
  out.write(png);  // a failure is the output's to report, when it commits
  return {};
}
