// Animated GIF through giflib, in a palette made for the film. Each frame
// is written as the rectangle that changed since the one before, left in
// place for the next; a frame like the one before only makes that one last
// longer. One frame waits until the next one says how long it lasts.
#include <gif_lib.h>

#include <algorithm>

#include "tools/film/film_encoder.h"
#include "tools/film/film_palette.h"
#include "tools/output_file.h"

namespace {

constexpr int kLongestDelay = 65535;  // centiseconds, the most a frame's 16 bits hold

int writeBytes(GifFileType* gif, const GifByteType* bytes, int length) {
  static_cast<OutputFile*>(gif->UserData)
      ->write({reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length)});
  return length;  // a failed write is kept by the output and reported when it commits
}

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
};

class GifEncoder : public FilmEncoder {
 public:
  GifEncoder(int size, const FilmPalette& palette)
      : size_(size), palette_(palette), shown_(static_cast<std::size_t>(size) * size) {}

  ~GifEncoder() override {
    if (gif_ != nullptr) EGifCloseFile(gif_, nullptr);
  }

  bool start(OutputFile& out, std::string& error) {
    int code = 0;
    gif_ = EGifOpen(&out, writeBytes, &code);
    if (gif_ == nullptr) return fail(code, error);
    std::vector<GifColorType> colours(256, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette_.colours().size(); ++i) {
      const FilmPalette::Colour& c = palette_.colours()[i];
      colours[i] = {c[0], c[1], c[2]};
    }
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    if (map == nullptr) {
      error = "out of memory for the GIF writer";
      return false;
    }
    EGifSetGifVersion(gif_, true);
    const bool written = EGifPutScreenDesc(gif_, size_, size_, 8, 0, map) == GIF_OK;
    GifFreeMapObject(map);
    // The browsers' extension for an animation that plays again and again.
    static const GifByteType kLoopForever[3] = {1, 0, 0};
    if (!written || EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") != GIF_OK ||
        EGifPutExtensionBlock(gif_, 3, kLoopForever) != GIF_OK ||
        EGifPutExtensionTrailer(gif_) != GIF_OK)
      return fail(gif_->Error, error);
    return true;
  }

  bool add(const std::vector<std::uint8_t>& rgb, std::int64_t filmMs, std::string& error) override {
    frame_.resize(shown_.size());
    for (std::size_t i = 0; i < frame_.size(); ++i)
      frame_[i] = palette_.index(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    Rect changed{0, 0, size_, size_};
    if (started_ && !findChange(changed)) return true;
    if (started_ && !writePending(filmMs, error)) return false;
    shown_.swap(frame_);
    pending_ = changed;
    pendingMs_ = filmMs;
    started_ = true;
    return true;
  }

  bool finish(std::int64_t endMs, std::string& error) override {
    if (started_ && !writePending(endMs, error)) return false;
    int code = 0;
    GifFileType* gif = gif_;
    gif_ = nullptr;
    if (EGifCloseFile(gif, &code) != GIF_OK) return fail(code, error);
    return true;
  }

 private:
  static bool fail(int code, std::string& error) {
    const char* why = GifErrorString(code);
    error = std::string("the GIF writer failed: ") + (why != nullptr ? why : "unknown error");
    return false;
  }

  // The smallest rectangle holding every pixel of frame_ unlike shown_;
  // false when there is none.
  bool findChange(Rect& rect) const {
    int left = size_, right = -1, top = size_, bottom = -1;
    for (int y = 0; y < size_; ++y) {
      const std::uint8_t* a = &frame_[static_cast<std::size_t>(y) * size_];
      const std::uint8_t* b = &shown_[static_cast<std::size_t>(y) * size_];
      if (std::equal(a, a + size_, b)) continue;
      int first = 0, last = size_ - 1;
      while (a[first] == b[first]) ++first;
      while (a[last] == b[last]) --last;
      left = std::min(left, first);
      right = std::max(right, last);
      top = std::min(top, y);
      bottom = y;
    }
    if (bottom < 0) return false;
    rect = {left, top, right - left + 1, bottom - top + 1};
    return true;
  }

  // Writes the pending rectangle of shown_, lasting until `untilMs`. GIF
  // counts centiseconds: each frame ends on the centisecond nearest its
  // time, so that rounding never adds up over the film.
  bool writePending(std::int64_t untilMs, std::string& error) {
    std::int64_t delay = (untilMs + 5) / 10 - (pendingMs_ + 5) / 10;
    for (;;) {
      if (!writeRect(pending_, static_cast<int>(std::min<std::int64_t>(delay, kLongestDelay)),
                     error))
        return false;
      delay -= kLongestDelay;
      if (delay <= 0) return true;
      pending_ = {0, 0, 1, 1};  // a longer stillness goes on in a frame that changes nothing
    }
  }

  bool writeRect(const Rect& rect, int delay, std::string& error) {
    GraphicsControlBlock control{DISPOSE_DO_NOT, false, delay, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK ||
        EGifPutImageDesc(gif_, rect.left, rect.top, rect.width, rect.height, false, nullptr) !=
            GIF_OK)
      return fail(gif_->Error, error);
    for (int y = rect.top; y < rect.top + rect.height; ++y) {
      GifPixelType* row = &shown_[static_cast<std::size_t>(y) * size_ + rect.left];
      if (EGifPutLine(gif_, row, rect.width) != GIF_OK) return fail(gif_->Error, error);
    }
    return true;
  }

  const int size_;
  const FilmPalette& palette_;
  GifFileType* gif_ = nullptr;
  std::vector<std::uint8_t> shown_, frame_;  // palette indices: the last frame written, the new one
  Rect pending_;
  std::int64_t pendingMs_ = 0;
  bool started_ = false;
};

}  // namespace

std::unique_ptr<FilmEncoder> makeGifEncoder(int size, const FilmPalette& palette, OutputFile& out,
                                            std::string& error) {
  auto encoder = std::make_unique<GifEncoder>(size, palette);
  if (!encoder->start(out, error)) return nullptr;
  return encoder;
}
