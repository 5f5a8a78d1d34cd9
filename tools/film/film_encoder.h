// The encoders a film streams its frames to, one per file format: each is a
// library made for the format (libwebp's animation encoder, giflib).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OutputFile;

class FilmEncoder {
 public:
  virtual ~FilmEncoder() = default;
  // A frame of size x size 8-bit RGB pixels, rows from the top down, shown
  // from `filmMs` (milliseconds into the film, growing) until the next one.
  // False with `error` when the encoder fails.
  virtual bool add(const std::vector<std::uint8_t>& rgb, std::int64_t filmMs,
                   std::string& error) = 0;
  // Ends the last frame at `endMs` and writes what is left of the film to
  // the output; the caller then commits the output.
  virtual bool finish(std::int64_t endMs, std::string& error) = 0;
};

// Animated WebP, lossless when `quality` is negative, else lossy at that
// quality (0 to 100). It keeps the encoded frames and writes them to `out`
// at the end.
std::unique_ptr<FilmEncoder> makeWebpEncoder(int size, int quality, OutputFile& out,
                                             std::string& error);

class FilmPalette;
// Animated GIF in the colours of `palette` (built), written to `out` frame
// by frame: only what changed from the frame before.
std::unique_ptr<FilmEncoder> makeGifEncoder(int size, const FilmPalette& palette, OutputFile& out,
                                            std::string& error);
