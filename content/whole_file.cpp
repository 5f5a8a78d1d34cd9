#include "content/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

struct FileCloser {
  std::FILE* file;
  ~FileCloser() { std::fclose(file); }
};

}  // namespace

int readWholeFile(const std::string& name, std::string& text) {
  text.clear();
  errno = 0;
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) return errno != 0 ? errno : EIO;
  FileCloser closer{file};

  // Size the buffer once, one byte more than the file so that the first
  // read already meets its end; a file whose size is unknown (not a regular
  // file) or that grows meanwhile is still read to its end by doubling.
  std::error_code sizeError;
  const std::uintmax_t size = std::filesystem::file_size(name, sizeError);
  text.resize(sizeError ? 4096 : static_cast<std::size_t>(size) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == text.size()) text.resize(text.size() * 2);
    errno = 0;
    used += std::fread(text.data() + used, 1, text.size() - used, file);
    if (std::ferror(file)) {
      const int error = errno != 0 ? errno : EIO;
      text.clear();
      text.shrink_to_fit();
      return error;
    }
    if (std::feof(file)) break;
  }
  text.resize(used);
  return 0;
}
