// The PNG writer on Linux: libpng, writing into the output the command hands it.
#include <png.h>

#include "tools/preview/png_file.h"

namespace {

// libpng reports through a callback that must not return: it jumps back to
// the setjmp in writeRgbPng, after the message is kept here.
void keepError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// The bytes go to the caller's output. A failed write stops libpng at once;
// the output keeps the system's reason for the caller to report, which says
// more than libpng's own "Write Error".
void writeToOutput(png_structp png, png_bytep bytes, png_size_t length) {
  auto* out = static_cast<OutputFile*>(png_get_io_ptr(png));
  out->write({reinterpret_cast<const char*>(bytes), length});
  if (out->failed()) png_error(png, "the output failed");
}

// The output is flushed once, when the caller commits it.
void leaveFlushToCaller(png_structp) {}

}  // namespace

std::string writeRgbPng(OutputFile& out, int width, int height,
                        const std::vector<std::uint8_t>& rgb) {
  if (!rgbFitsSize(width, height, rgb)) return "the picture's pixels do not match its size";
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
    png_set_write_fn(png, &out, writeToOutput, leaveFlushToCaller);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      png_write_row(png, &rgb[static_cast<std::size_t>(y) * width * 3]);
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  // A failed write is the output's to report, with the system's reason.
  return out.failed() ? std::string() : error;
}
