#include "tools/preview/png_file.h"

#include <zlib.h>

#include <string_view>

namespace {

void appendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// A chunk: its length, its type, its data, and the CRC of type and data.
void appendChunk(std::string& out, const char type[5], std::string_view data) {
  appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.append(type, 4);
  out.append(data);
  const auto* crcFrom = reinterpret_cast<const Bytef*>(out.data() + typeAt);
  appendBigEndian(out, static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), crcFrom,
                                                        static_cast<uInt>(4 + data.size()))));
}

}  // namespace

std::string writeRgbPng(std::FILE* file, int width, int height,
                        const std::vector<std::uint8_t>& rgb) {
  // Each row goes in behind a filter byte of 0 (none); zlib packs them.
  const std::size_t row = static_cast<std::size_t>(width) * 3;
  std::string rows;
  rows.reserve((row + 1) * height);
  for (int y = 0; y < height; ++y) {
    rows += '\0';
    rows.append(reinterpret_cast<const char*>(&rgb[row * y]), row);
  }
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    return "out of memory for the PNG writer";
  }
  packed.resize(packedSize);

  std::string header;
  appendBigEndian(header, static_cast<std::uint32_t>(width));
  appendBigEndian(header, static_cast<std::uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, deflate, no interlace
  std::string png("\x89PNG\r\n\x1a\n", 8);
  appendChunk(png, "IHDR", header);
  appendChunk(png, "IDAT", packed);
  appendChunk(png, "IEND", {});

  // A short write leaves the stream's error set, for the caller to report.
  std::fwrite(png.data(), 1, png.size(), file);
  return {};
}
