// A film's frames as the players show them, for the film tests: decoded by
// the format's own library (libwebp's animation decoder, giflib), each whole
// frame written as DIR/NNNN.ppm, and a line "start duration" (ms) for each
// frame printed on standard output.
//   film_frames FILM.webp|FILM.gif DIR
#include <gif_lib.h>
#include <webp/demux.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Writes a binary PPM: a text header, then three bytes a pixel, row by row. The index is padded to
// four digits, so 7 becomes /0007.ppm and names sort in frame order up to 9999. The folder must
// already exist, as opening a stream does not make one.
void writePpm(const std::string& dir, int index, int width, int height,
              const std::vector<std::uint8_t>& rgb) {
  char name[32];
  std::snprintf(name, sizeof name, "/%04d.ppm", index);
  std::ofstream out(dir + name, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
}

// The decoder composes whole canvases and gives the time at which each frame ends, so a frame
// starts where the one before it ended: ends of 40 and 100 print "0 40" and "40 60".
int decodeWebp(const std::vector<char>& bytes, const std::string& dir) {
  // This only points at the bytes, which must outlive the decoder.
  WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
  WebPAnimDecoderOptions options;
  WebPAnimDecoderOptionsInit(&options);
  options.color_mode = MODE_RGBA;
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  WebPAnimInfo info;
  if (decoder == nullptr || !WebPAnimDecoderGetInfo(decoder, &info)) {
    std::fprintf(stderr, "not an animated WebP\n");
    return 1;
  }
  const int w = static_cast<int>(info.canvas_width), h = static_cast<int>(info.canvas_height);
  int index = 0, start = 0;
  while (WebPAnimDecoderHasMoreFrames(decoder)) {
    // The decoder owns this buffer and reuses it for the next frame, so the pixels are copied out
    // before the loop goes on.
    std::uint8_t* rgba = nullptr;
    int end = 0;
    if (!WebPAnimDecoderGetNext(decoder, &rgba, &end)) return 1;
    // Alpha is dropped on the way: pixel 2 moves from bytes 8 to 10 of the RGBA buffer to bytes 6
    // to 8 here.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    for (std::size_t i = 0; i < rgb.size() / 3; ++i)
      for (int c = 0; c < 3; ++c) rgb[3 * i + c] = rgba[4 * i + c];
    writePpm(dir, index++, w, h, rgb);
    std::printf("%d %d\n", start, end - start);
    start = end;
  }
  WebPAnimDecoderDelete(decoder);
  return 0;
}

struct Reader {
  const std::vector<char>& bytes;
  std::size_t at = 0;
};

// giflib's read callback, which finds its Reader through UserData. Near the end it hands over what
// is left and returns the smaller count, so giflib sees a cut-off file as a failed read.
int readBytes(GifFileType* gif, GifByteType* into, int length) {
  Reader& r = *static_cast<Reader*>(gif->UserData);
  int n = 0;
  for (; n < length && r.at < r.bytes.size(); ++n) into[n] = r.bytes[r.at++];
  return n;
}

int decodeGif(const std::vector<char>& bytes, const std::string& dir) {
  Reader reader{bytes};
  int code = 0;
  GifFileType* gif = DGifOpen(&reader, readBytes, &code);
  if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
    std::fprintf(stderr, "not a GIF\n");
    return 1;
  }
  const int w = gif->SWidth, h = gif->SHeight;
  // Starts black and is kept from frame to frame, because a GIF image may cover only part of the
  // screen.
  std::vector<std::uint8_t> canvas(static_cast<std::size_t>(w) * h * 3, 0);
  int start = 0;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    const GifImageDesc& d = image.ImageDesc;
    // An image's own colour map takes precedence over the one shared by the whole file.
    const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
    // Every frame is left in place: draw it over the canvas.
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x) {
        const GifColorType& c = map->Colors[image.RasterBits[y * d.Width + x]];
        // Shifts the image to its place on the canvas: with w 10, Top 2 and Left 3, its first
        // pixel is canvas pixel 23, at byte 69.
        std::uint8_t* p = &canvas[(static_cast<std::size_t>(d.Top + y) * w + d.Left + x) * 3];
        p[0] = c.Red;
        p[1] = c.Green;
        p[2] = c.Blue;
      }
    GraphicsControlBlock control;
    // A frame without a graphics control block has no duration to print, so the run ends with 1
    // before that frame is written.
    if (DGifSavedExtensionToGCB(gif, i, &control) != GIF_OK) return 1;
    writePpm(dir, i, w, h, canvas);
    // GIF delays count hundredths of a second: 4 prints as 40 ms.
    std::printf("%d %d\n", start, control.DelayTime * 10);
    start += control.DelayTime * 10;
  }
  DGifCloseFile(gif, &code);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: film_frames FILM.webp|FILM.gif DIR\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  // Only the GIF signature is looked for; anything else, a file that could not be opened included,
  // goes to the WebP decoder, whose message then reports it.
  if (bytes.size() >= 3 && std::string(bytes.data(), 3) == "GIF") return decodeGif(bytes, argv[2]);
  return decodeWebp(bytes, argv[2]);
}
