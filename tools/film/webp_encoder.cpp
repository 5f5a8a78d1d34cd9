// Animated WebP through libwebp's animation encoder: it finds what changed
// from frame to frame and keeps only the encoded frames. Its timestamps are
// ints of milliseconds; the longest film (the longest flight at the slowest
// speed) is 36 million.
#include <webp/encode.h>
#include <webp/mux.h>

#include "tools/film/film_encoder.h"
#include "tools/output_file.h"

namespace {

class WebpEncoder : public FilmEncoder {
 public:
  ~WebpEncoder() override {
    if (encoder_ != nullptr) WebPAnimEncoderDelete(encoder_);
  }

  explicit WebpEncoder(OutputFile& out) : out_(out) {}

  bool start(int size, int quality, std::string& error) {
    size_ = size;
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&config_)) {
      error = "this libwebp is not the one the tool was built with";
      return false;
    }
    options.anim_params.loop_count = 0;        // play it again and again
    options.anim_params.bgcolor = 0xff000000;  // the game's black
    options.allow_mixed = quality >= 0 ? 1 : 0;
    if (quality < 0) {
      // A middling effort: the film's flat colours compress well even so.
      WebPConfigLosslessPreset(&config_, 2);
    } else {
      config_.quality = static_cast<float>(quality);
      config_.method = 2;
    }
    encoder_ = WebPAnimEncoderNew(size, size, &options);
    if (encoder_ == nullptr) {
      error = "out of memory for the WebP encoder";
      return false;
    }
    return true;
  }

  bool add(const std::vector<std::uint8_t>& rgb, std::int64_t filmMs, std::string& error) override {
    WebPPicture picture;
    WebPPictureInit(&picture);
    picture.use_argb = 1;
    picture.width = size_;
    picture.height = size_;
    bool done = WebPPictureImportRGB(&picture, rgb.data(), size_ * 3) &&
                WebPAnimEncoderAdd(encoder_, &picture, static_cast<int>(filmMs), &config_);
    if (!done) error = std::string("the WebP encoder failed: ") + WebPAnimEncoderGetError(encoder_);
    WebPPictureFree(&picture);
    return done;
  }

  bool finish(std::int64_t endMs, std::string& error) override {
    WebPData data;
    WebPDataInit(&data);
    if (!WebPAnimEncoderAdd(encoder_, nullptr, static_cast<int>(endMs), nullptr) ||
        !WebPAnimEncoderAssemble(encoder_, &data)) {
      error = std::string("the WebP encoder failed: ") + WebPAnimEncoderGetError(encoder_);
      return false;
    }
    out_.write({reinterpret_cast<const char*>(data.bytes), data.size});
    WebPDataClear(&data);
    return true;
  }

 private:
  OutputFile& out_;
  WebPAnimEncoder* encoder_ = nullptr;
  WebPConfig config_;
  int size_ = 0;
};

}  // namespace

std::unique_ptr<FilmEncoder> makeWebpEncoder(int size, int quality, OutputFile& out,
                                             std::string& error) {
  auto encoder = std::make_unique<WebpEncoder>(out);
  if (!encoder->start(size, quality, error)) return nullptr;
  return encoder;
}
