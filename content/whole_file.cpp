#include "content/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

#include "content/file_name.h"

namespace {

struct FileCloser {
  std::FILE* file;
  ~FileCloser() { std::fclose(file); }
};

// A buffer of `size` bytes, or null when the memory at hand cannot hold it.
std::unique_ptr<char[]> bufferOf(std::size_t size) {
  // Left uninitialised, as the read fills it; nothrow, so that builds
  // without exception support answer null as well.
  return std::unique_ptr<char[]>(new (std::nothrow) char[size]);
}

}  // namespace

int readWholeFile(const std::string& name, FileBytes& bytes) {
  bytes = {};
  errno = 0;
  std::FILE* file = openFile(name, "rb");
  if (file == nullptr) return errno != 0 ? errno : EIO;
  FileCloser closer{file};

  // Size the buffer once, one byte more than the file so that the first
  // read already meets its end; a file whose size is unknown (not a regular
  // file) or that grows meanwhile is still read to its end by doubling.
  std::error_code sizeError;
  const std::uintmax_t size = std::filesystem::file_size(pathOf(name), sizeError);
  std::size_t capacity = sizeError ? 4096 : static_cast<std::size_t>(size) + 1;
  auto buffer = bufferOf(capacity);
  if (buffer == nullptr) return ENOMEM;
  std::size_t used = 0;
  for (;;) {
    if (used == capacity) {
      auto bigger = bufferOf(capacity * 2);
      if (bigger == nullptr) return ENOMEM;
      std::memcpy(bigger.get(), buffer.get(), used);
      buffer = std::move(bigger);
      capacity *= 2;
    }
    errno = 0;
    used += std::fread(buffer.get() + used, 1, capacity - used, file);
    if (std::ferror(file)) return errno != 0 ? errno : EIO;
    if (std::feof(file)) break;
  }
  bytes.data = std::move(buffer);
  bytes.size = used;
  return 0;
}
