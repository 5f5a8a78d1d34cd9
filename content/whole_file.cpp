#include "content/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

#include "content/file_name.h"

#ifdef _WIN32
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

#ifdef _WIN32
int kindOf(unsigned short mode) {
  if ((mode & _S_IFMT) == _S_IFREG) return 0;
  if ((mode & _S_IFMT) == _S_IFDIR) return kIsFolder;
  if ((mode & _S_IFMT) == _S_IFIFO) return kIsFifo;
  if ((mode & _S_IFMT) == _S_IFCHR) return kIsDevice;
  return kIsOther;
}
#else
int kindOf(mode_t mode) {
  if (S_ISREG(mode)) return 0;
  if (S_ISDIR(mode)) return kIsFolder;
  if (S_ISFIFO(mode)) return kIsFifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return kIsDevice;
  if (S_ISSOCK(mode)) return kIsSocket;
  return kIsOther;
}
#endif

// The file opened for reading, or null with `error` set: the errno, or
// what stands there when it is no regular file. Opening never waits: a
// FIFO without a writer is opened without blocking and then refused.
std::FILE* openRegularFile(const std::string& name, int& error) {
#ifdef _WIN32
  errno = 0;
  std::FILE* file = openFile(name, "rb");
  if (file == nullptr) {
    // A folder cannot be opened as a file on Windows: say what it is.
    std::error_code ec;
    error = std::filesystem::is_directory(pathOf(name), ec) ? kIsFolder : errno != 0 ? errno : EIO;
    return nullptr;
  }
  struct _stat64 st {};
  if (_fstat64(_fileno(file), &st) == 0) error = kindOf(st.st_mode);
#else
  int fd = -1;
  do {
    fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);  // a signal the game handles later
  if (fd < 0) {
    error = errno != 0 ? errno : EIO;
    return nullptr;
  }
  struct stat st {};
  error = ::fstat(fd, &st) != 0 ? errno : kindOf(st.st_mode);
  if (error != 0) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) {
    error = errno != 0 ? errno : ENOMEM;
    ::close(fd);
    return nullptr;
  }
#endif
  if (error != 0) {
    std::fclose(file);
    return nullptr;
  }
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
