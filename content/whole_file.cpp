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

// What stands at the name, as readWholeFile answers it: 0 for a regular
// file (or a link to one), an errno when there is nothing to tell, else
// one of the kIs... values.
int kindAt(const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(pathOf(name), ec);
  switch (status.type()) {
    case fs::file_type::regular:
      return 0;
    case fs::file_type::not_found:
      return ENOENT;
    case fs::file_type::directory:
      return kIsFolder;
    case fs::file_type::fifo:
      return kIsFifo;
    case fs::file_type::character:
    case fs::file_type::block:
      return kIsDevice;
    case fs::file_type::socket:
      return kIsSocket;
    case fs::file_type::none:
      return ec ? ec.value() : EIO;
    default:
      return kIsOther;
  }
}

// The file opened for reading, or null with `error` set: the errno, or
// what stands there when it is no regular file. The kind is asked before
// the file is opened, for opening a FIFO waits for a writer that may never
// come; only the standard library is at hand here to ask it.
std::FILE* openRegularFile(const std::string& name, int& error) {
  error = kindAt(name);
  if (error != 0) return nullptr;
  errno = 0;
  std::FILE* file = nullptr;
  do {
    file = openFile(name, "rb");
  } while (file == nullptr && errno == EINTR);  // a signal the game handles after the load
  if (file == nullptr) error = errno != 0 ? errno : EIO;
  return file;
}

}  // namespace

std::string readFailure(int error) {
  switch (error) {
    case kIsFolder:
      return "is a folder, not a regular file";
    case kIsFifo:
      return "is a FIFO, not a regular file";
    case kIsDevice:
      return "is a device, not a regular file";
    case kIsSocket:
      return "is a socket, not a regular file";
    case kIsOther:
      return "is not a regular file";
    case ENOMEM:
      return "too large to load into memory";
    default:
      return std::string("cannot be read: ") + std::strerror(error);
  }
}

int readWholeFile(const std::string& name, FileBytes& bytes) {
  bytes = {};
  int openError = 0;
  std::FILE* file = openRegularFile(name, openError);
  if (file == nullptr) return openError;
  FileCloser closer{file};

  // Size the buffer once, one byte more than the file so that the first
  // read already meets its end; a file whose size is unknown or that grows
  // meanwhile is still read to its end by doubling.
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
    if (std::ferror(file)) {
      // A signal during the read (the game handles SIGTERM after the load):
      // read on where it stopped.
      if (errno == EINTR) {
        std::clearerr(file);
        continue;
      }
      return errno != 0 ? errno : EIO;
    }
    if (std::feof(file)) break;
  }
  bytes.data = std::move(buffer);
  bytes.size = used;
  return 0;
}
