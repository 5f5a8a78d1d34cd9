// The preview's PNG writer on Linux: the pixels come back as they went in,
// a picture that does not fill its size is refused, and a stream that fails
// stops the writer with the system's reason left for the output to report.
#include "tools/preview/png_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <memory>

#include "tests/support/scratch_folder.h"
#include "tools/output_file.h"

namespace {

std::unique_ptr<OutputFile> openOutput(const std::string& path) {
  std::string error;
  std::unique_ptr<OutputFile> out = OutputFile::open(path, {}, error);
  EXPECT_NE(out, nullptr) << error;
  return out;
}

// A picture whose every pixel differs, and whose channels differ too.
std::vector<std::uint8_t> noisyPicture(int width, int height) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  std::uint32_t seed = 12345;
  for (auto& byte : rgb) {
    seed = seed * 1103515245u + 12345u;
    byte = static_cast<std::uint8_t>(seed >> 16);
  }
  return rgb;
}

TEST(PngFile, PixelsReadBackAsWritten) {
  const int width = 5, height = 3;  // not square, so rows and columns cannot swap
  const std::vector<std::uint8_t> rgb = noisyPicture(width, height);
  const ScratchFolder scratch;
  std::unique_ptr<OutputFile> out = openOutput("out.png");
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(writeRgbPng(*out, width, height, rgb), "");
  std::string error;
  ASSERT_TRUE(out->commit(error)) << error;

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, "out.png")) << image.message;
  EXPECT_EQ(image.width, static_cast<png_uint_32>(width));
  EXPECT_EQ(image.height, static_cast<png_uint_32>(height));
  EXPECT_EQ(image.format, static_cast<png_uint_32>(PNG_FORMAT_RGB));
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> back(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr)) << image.message;
  EXPECT_EQ(back, rgb);
}

TEST(PngFile, RefusesPixelsThatDoNotFillThePicture) {
  struct Case {
    int width, height;
    std::size_t bytes;
  };
  const ScratchFolder scratch;
  std::unique_ptr<OutputFile> out = openOutput("out.png");
  ASSERT_NE(out, nullptr);
  for (const Case& c : {Case{0, 2, 0}, Case{2, -1, 0}, Case{4, 4, 47}, Case{4, 4, 49}}) {
    EXPECT_EQ(writeRgbPng(*out, c.width, c.height, std::vector<std::uint8_t>(c.bytes)),
              "the picture's pixels do not match its size")
        << c.width << " x " << c.height << ", " << c.bytes << " bytes";
  }
  std::string error;
  ASSERT_TRUE(out->commit(error)) << error;
  EXPECT_EQ(std::filesystem::file_size("out.png"), 0u);  // nothing was written
}

// A full disk: the output names the system's reason, not the encoder's.
TEST(PngFile, AFailedStreamIsReportedByTheOutputWithTheSystemsReason) {
  std::unique_ptr<OutputFile> out = openOutput("/dev/full");
  ASSERT_NE(out, nullptr);
  // Large enough to fill the stream's buffer many times over, so that the
  // writer itself meets the failure.
  EXPECT_EQ(writeRgbPng(*out, 300, 300, noisyPicture(300, 300)), "");
  EXPECT_TRUE(out->failed());
  std::string error;
  EXPECT_FALSE(out->commit(error));
  EXPECT_EQ(error, "/dev/full: cannot be written: No space left on device");
}

}  // namespace
