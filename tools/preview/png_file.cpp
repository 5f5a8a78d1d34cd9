#include "tools/preview/png_file.h"

#include <png.h>

namespace {

// libpng reports through a callback that must not return: it jumps back to
// the setjmp in writeRgbPng, after the message is kept here.
void keepError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

}  // namespace

std::string writeRgbPng(std::FILE* file, int width, int height,
                        const std::vector<std::uint8_t>& rgb) {
  std::string error;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, keepError, ignoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return "out of memory for the PNG writer";
  }
  // Nothing with a destructor may be created between here and the writes:
  // an error jumps back over them.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      png_write_row(png, &rgb[static_cast<std::size_t>(y) * width * 3]);
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  return error;
}
