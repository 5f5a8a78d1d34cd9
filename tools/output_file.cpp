#include "tools/output_file.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "content/file_name.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::string reason(int failure) { return std::strerror(failure); }

// The temporary files not yet renamed into place, so that an interrupted
// command removes them on its way out. A signal handler may only read
// fixed storage, so the names are kept in plain arrays.
constexpr int kPendingSlots = 4;
constexpr std::size_t kPendingName = 4096;
char pendingNames[kPendingSlots][kPendingName];
std::atomic<bool> pendingUsed[kPendingSlots];

#ifndef _WIN32
void removePendingAndDie(int signal) {
  for (int i = 0; i < kPendingSlots; ++i)
    if (pendingUsed[i].load()) ::unlink(pendingNames[i]);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void removePendingOnSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction action {};
    action.sa_handler = removePendingAndDie;
    sigemptyset(&action.sa_mask);
    // A signal that was ignored when the tool started stays ignored.
    struct sigaction old {};
    sigaction(signal, nullptr, &old);
    if (old.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
  }
}
#else
void removePendingOnSignals() {}
#endif

int remember(const std::string& name) {
  if (name.size() >= kPendingName) return -1;
  for (int i = 0; i < kPendingSlots; ++i) {
    if (pendingUsed[i].load()) continue;
    std::memcpy(pendingNames[i], name.c_str(), name.size() + 1);
    pendingUsed[i].store(true);
    return i;
  }
  return -1;
}

void forget(const std::string& name) {
  for (int i = 0; i < kPendingSlots; ++i)
    if (pendingUsed[i].load() && name == pendingNames[i]) pendingUsed[i].store(false);
}

// Creates a new file of a name no other file has, beside `target`; null with
// errno set when the folder cannot be written to.
std::FILE* createTemporaryBeside(const fs::path& target, std::string& name) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string stem(1, '.');  // built piece by piece: g++ 12 misreads "." + name as overlapping
  stem += nameOf(target.filename());
  stem += ".part-";
#ifdef _WIN32
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate =
        folder / pathOf(stem + std::to_string(_getpid()) + "-" + std::to_string(counter++));
    int fd = -1;
    const errno_t failure =
        _wsopen_s(&fd, candidate.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _SH_DENYNO,
                  _S_IREAD | _S_IWRITE);
    if (failure == EEXIST) continue;
    if (failure != 0) {
      errno = failure;
      return nullptr;
    }
    name = nameOf(candidate);
    return _fdopen(fd, "wb");
  }
  errno = EEXIST;
  return nullptr;
#else
  std::string pattern = nameOf(folder / pathOf(stem + "XXXXXX"));
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return nullptr;
  // mkstemp makes the file private; an output gets the old file's mode, or
  // the usual one a new file gets.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) {
    ::fchmod(fd, old.st_mode & 07777);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  name = pattern;
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    const int failure = errno;
    ::close(fd);
    ::unlink(pattern.c_str());
    errno = failure;
  }
  return file;
#endif
}

// Whether `path` exists and is a FIFO, a device or another non-regular file
// that is written as a stream.
bool isStreamTarget(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  return !ec && fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status);
}

}  // namespace

bool sameFile(const std::string& output, const std::string& input) {
  if (output == "-" || input == "-") return false;
  std::error_code ec;
  const bool same = fs::equivalent(pathOf(output), pathOf(input), ec);
  return !ec && same;
}

std::unique_ptr<OutputFile> OutputFile::open(const std::string& path,
                                             const std::vector<std::string>& inputs,
                                             std::string& error) {
  std::unique_ptr<OutputFile> out(new OutputFile);
  out->path_ = path;
  if (path.empty()) {
    error = "the output has no name";
    return nullptr;
  }
  if (path == "-") {
    out->stream_ = stdout;
    return out;
  }
  for (const std::string& input : inputs) {
    if (sameFile(path, input)) {
      error = path + ": is an input of this command (" + input + "); choose another output";
      return nullptr;
    }
  }
  const fs::path target = pathOf(path);
  std::error_code ec;
  if (fs::is_directory(target, ec)) {
    error = path + ": is a folder";
    return nullptr;
  }
  if (isStreamTarget(target)) {
    out->stream_ = openFile(path, "wb");
    if (out->stream_ == nullptr) {
      error = path + ": cannot be written: " + reason(errno);
      return nullptr;
    }
    out->ownsStream_ = true;
    return out;
  }
  removePendingOnSignals();
  out->stream_ = createTemporaryBeside(target, out->temporary_);
  if (out->stream_ == nullptr) {
    error = path + ": cannot be written: " + reason(errno);
    return nullptr;
  }
  out->ownsStream_ = true;
  remember(out->temporary_);
  return out;
}

OutputFile::~OutputFile() { discard(); }

void OutputFile::write(std::string_view bytes) {
  if (failure_ != 0 || bytes.empty()) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size())
    failure_ = errno != 0 ? errno : EIO;
}

void OutputFile::discard() {
  if (ownsStream_ && stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  ownsStream_ = false;
  if (!temporary_.empty()) {
    std::error_code ec;
    fs::remove(pathOf(temporary_), ec);
    forget(temporary_);
    temporary_.clear();
  }
}

bool OutputFile::commit(std::string& error) {
  int failure = failure_;
  if (failure == 0 && std::fflush(stream_) != 0) failure = errno;
  if (failure == 0 && std::ferror(stream_)) failure = EIO;
#ifndef _WIN32
  if (failure == 0 && !temporary_.empty() && ::fsync(::fileno(stream_)) != 0) failure = errno;
#endif
  if (ownsStream_) {
    const int closed = std::fclose(stream_);
    if (failure == 0 && closed != 0) failure = errno;
    stream_ = nullptr;
    ownsStream_ = false;
  }
  if (failure == 0 && !temporary_.empty()) {
    std::error_code ec;
    fs::rename(pathOf(temporary_), pathOf(path_), ec);
    if (ec) {
      error = path_ + ": cannot be written: " + ec.message();
      discard();
      return false;
    }
    forget(temporary_);
    temporary_.clear();
  }
  if (failure != 0) {
    error = path_ + ": cannot be written: " + reason(failure);
    discard();
    return false;
  }
  return true;
}
