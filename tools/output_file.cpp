#include "tools/output_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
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
#include <sys/file.h>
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

void removePending() {
  for (int i = 0; i < kPendingSlots; ++i) {
    if (!pendingUsed[i].load()) continue;
#ifdef _WIN32
    std::remove(pendingNames[i]);
#else
    ::unlink(pendingNames[i]);  // safe in a signal handler, as remove() is not said to be
#endif
  }
}

#ifndef _WIN32
// Every signal whose default action ends the process. SIGKILL cannot be
// caught: its part is left, and cleared by the next output of that name.
constexpr int kEndingSignals[] = {SIGHUP,    SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                  SIGFPE,    SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                                  SIGXCPU,   SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
                                  SIGSTKFLT,
#endif
#ifdef SIGPWR
                                  SIGPWR,
#endif
                                  SIGIO};

void removePendingAndDie(int signal) {
  removePending();
  // The default action again, for the signal this handler blocks: it ends
  // the process as the signal would have, once the handler returns (a
  // fault repeats its instruction and meets the default action then).
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

void catchIfDefault(int signal) {
  // A signal ignored when the tool started stays ignored, and one that
  // another part of the program handles (a sanitizer's) stays its.
  struct sigaction old {};
  if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler != SIG_DFL ||
      (old.sa_flags & SA_SIGINFO) != 0)
    return;
  struct sigaction action {};
  action.sa_handler = removePendingAndDie;
  sigemptyset(&action.sa_mask);
  // Every ending signal waits while the handler runs, so that two of them
  // never unlink at once.
  for (const int other : kEndingSignals) sigaddset(&action.sa_mask, other);
  sigaction(signal, &action, nullptr);
}

void removePendingOnSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (const int signal : kEndingSignals) catchIfDefault(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) catchIfDefault(signal);
}

// The signals sent from outside that remove the temporary files, held back
// while one is made and remembered: one that came in between could leave the
// file behind, or remove a name another run has just taken. (The faults a
// program raises itself, SIGSEGV and the like, are never held.)
class StopSignalsHeld {
 public:
  StopSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                             SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF})
      sigaddset(&held, signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&held, signal);
    sigprocmask(SIG_BLOCK, &held, &before_);
  }
  ~StopSignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  StopSignalsHeld(const StopSignalsHeld&) = delete;
  StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

 private:
  sigset_t before_;
};
#else
void removePendingOnSignals() {}
struct StopSignalsHeld {};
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

// The start of the names of the temporary files beside `target`.
std::string temporaryStem(const fs::path& target) {
  std::string stem(1, '.');  // built piece by piece: g++ 12 misreads "." + name as overlapping
  stem += nameOf(target.filename());
  stem += ".part-";
  return stem;
}

// Whether the temporary file `part` is left by a run that has ended: its
// writer holds it open (locked, on Linux) until it is renamed or removed.
// Removes it when it is.
void removeIfLeft(const fs::path& part) {
#ifdef _WIN32
  // A file its writer has open cannot be removed: the runtime opens files
  // without the sharing that allows it.
  std::error_code ec;
  fs::remove(part, ec);
#else
  const int fd = ::open(part.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
    ::unlink(part.c_str());
  ::close(fd);
#endif
}

// Removes the temporary files beside `target` that a run killed where no
// handler could run (SIGKILL, a power cut) left behind.
void removeLeftParts(const fs::path& folder, const std::string& stem) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = nameOf(it->path().filename());
    if (name.size() > stem.size() && name.compare(0, stem.size(), stem) == 0)
      removeIfLeft(it->path());
  }
}

// Creates a new file of a name no other file has, beside `target`; null with
// errno set when the folder cannot be written to.
// A name for the next temporary file: the process, a count and the clock,
// so that runs side by side seldom meet (O_EXCL settles it when they do).
std::string temporarySuffix() {
  static unsigned counter = 0;
  const auto ticks =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
#ifdef _WIN32
  const unsigned long long pid = static_cast<unsigned long long>(_getpid());
#else
  const unsigned long long pid = static_cast<unsigned long long>(::getpid());
#endif
  unsigned long long mixed = (pid << 32) ^ (ticks * 0x9e3779b97f4a7c15ull) ^ counter++;
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string suffix;
  for (int i = 0; i < 8; ++i, mixed /= 36) suffix += kDigits[mixed % 36];
  return suffix;
}

// Creates a new file of a name no other file has, beside `target`; null with
// errno set when the folder cannot be written to. The name is remembered
// for the signal handler before the file exists, so that no moment passes
// in which a signal would leave it behind.
std::FILE* createTemporaryBeside(const fs::path& target, std::string& name, int& lockFd) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string stem = temporaryStem(target);
  removeLeftParts(folder, stem);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = folder / pathOf(stem + temporarySuffix());
    name = nameOf(candidate);
    remember(name);
#ifdef _WIN32
    lockFd = -1;  // a file open here cannot be removed: no lock is needed
    int fd = -1;
    const errno_t failure =
        _wsopen_s(&fd, candidate.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _SH_DENYNO,
                  _S_IREAD | _S_IWRITE);
    if (failure != 0) {
      forget(name);
      name.clear();  // no file of ours: nothing to remove
      if (failure == EEXIST) continue;
      errno = failure;
      return nullptr;
    }
    return _fdopen(fd, "wb");
#else
    const int fd = ::open(candidate.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
      const int failure = errno;
      forget(name);
      name.clear();  // no file of ours: nothing to remove
      if (failure == EEXIST) continue;
      errno = failure;
      return nullptr;
    }
    // Held until the file is renamed or removed: another run that finds it
    // locked knows it is being written. One that found it before the lock
    // may have removed it: then another name.
    // (A folder that takes no locks, as some network ones, goes unlocked:
    // no run can then tell a left part from a live one, and none is removed.)
    struct stat st {};
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink == 0) {
      ::close(fd);
      forget(name);
      continue;
    }
    // The lock outlives the stream's close, up to the rename into place.
    lockFd = ::dup(fd);
    // Made private; an output gets the old file's mode, or the usual one a
    // new file gets.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
      ::fchmod(fd, old.st_mode & 07777);
    } else {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      ::fchmod(fd, 0666 & ~mask);
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
      const int failure = errno;
      ::close(fd);
      if (lockFd >= 0) ::close(lockFd);
      lockFd = -1;
      ::unlink(name.c_str());
      forget(name);
      name.clear();
      errno = failure;
    }
    return file;
#endif
  }
  name.clear();
  errno = EEXIST;
  return nullptr;
}

// Where an output's bytes go: a regular file (existing or not) replaced by
// a renamed temporary file, or a stream written in place.
struct OutputTarget {
  fs::path file;        // the file that is replaced, symbolic links followed
  bool stream = false;  // a FIFO, a device, or a name for an open descriptor
};

// Names of the system's that stand for an open descriptor, such as
// /dev/stdout or /dev/fd/3: they are written in place, never replaced.
bool namesDescriptor(const fs::path& path) {
  const std::string text = nameOf(path.lexically_normal());
  return text.rfind("/proc/", 0) == 0 || text.rfind("/dev/fd/", 0) == 0 || text == "/dev/stdout" ||
         text == "/dev/stderr";
}

// Follows symbolic links from `path`, so that writing to a link replaces
// the file it points to and leaves the link as it is.
bool resolveTarget(const fs::path& path, OutputTarget& target, std::string& error) {
  fs::path at = path;
  for (int hop = 0;; ++hop) {
    if (namesDescriptor(at)) {
      target = {at, true};
      return true;
    }
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(at, ec);
    if (ec || !fs::is_symlink(link)) break;
    if (hop == 40) {
      error = nameOf(path) + ": cannot be written: " + reason(ELOOP);
      return false;
    }
    const fs::path next = fs::read_symlink(at, ec);
    if (ec) break;
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  std::error_code ec;
  const fs::file_status status = fs::status(at, ec);
  if (fs::is_directory(status)) {
    error = nameOf(path) + ": is a folder";
    return false;
  }
  target = {at, fs::exists(status) && !fs::is_regular_file(status)};
  return true;
}

// Opens an existing FIFO or device for writing as a stream: never truncated
// (a file behind a descriptor name is appended to, as the shell opened it),
// never read. A FIFO waits here for its reader, as every writer of one does.
std::FILE* openStream(const fs::path& path) {
#ifdef _WIN32
  return _wfopen(path.c_str(), L"wb");
#else
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    const int failure = errno;
    ::close(fd);
    errno = failure;
  }
  return file;
#endif
}

}  // namespace

#ifndef _WIN32
namespace {

// The identity of a named file, or for "-" of the regular file that
// standard input or output (`standardFd`) is: a terminal or a pipe shared
// by both is no clash.
bool identityOf(const std::string& path, int standardFd, struct stat& st) {
  if (path != "-") return ::stat(path.c_str(), &st) == 0;
  return ::fstat(standardFd, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace
#endif

void removePendingOutputs() { removePending(); }

bool sameFile(const std::string& output, const std::string& input) {
#ifdef _WIN32
  if (output == "-" || input == "-") return false;
  std::error_code ec;
  const bool same = fs::equivalent(pathOf(output), pathOf(input), ec);
  return !ec && same;
#else
  struct stat out {
  }, in{};
  return identityOf(output, STDOUT_FILENO, out) && identityOf(input, STDIN_FILENO, in) &&
         out.st_dev == in.st_dev && out.st_ino == in.st_ino;
#endif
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
  for (const std::string& input : inputs) {
    if (sameFile(path, input)) {
      error = (path == "-" ? "standard output" : path) + ": is an input of this command (" +
              (input == "-" ? "standard input" : input) + "); choose another output";
      return nullptr;
    }
  }
  if (path == "-") {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    out->stream_ = stdout;
    return out;
  }
  OutputTarget target;
  if (!resolveTarget(pathOf(path), target, error)) return nullptr;
  errno = 0;
  if (target.stream) {
    out->stream_ = openStream(target.file);
  } else {
    removePendingOnSignals();
    [[maybe_unused]] const StopSignalsHeld held;
    out->stream_ = createTemporaryBeside(target.file, out->temporary_, out->lockFd_);
    out->target_ = nameOf(target.file);
  }
  if (out->stream_ == nullptr) {
    const int failure = errno != 0 ? errno : EIO;
    if (!target.stream && (failure == EACCES || failure == EPERM || failure == EROFS)) {
      // The file is made in its folder: a folder that takes no new file is
      // the fault, not the file, which may not even exist yet.
      std::error_code ec;
      const fs::path folder = fs::absolute(target.file, ec).parent_path();
      error = nameOf(folder) + ": the folder cannot be written to (" + reason(failure) + "), so " +
              path + " cannot be made in it";
      return nullptr;
    }
    error = path + ": cannot be written: " + reason(failure);
    return nullptr;
  }
  out->ownsStream_ = true;
  return out;
}

OutputFile::~OutputFile() { discard(); }

void OutputFile::write(std::string_view bytes) {
  if (failure_ != 0 || bytes.empty()) return;
  errno = 0;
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
  releaseLock();
}

bool OutputFile::commit(std::string& error) {
  if (stream_ == nullptr) {
    error = path_ + ": cannot be written: it was already closed";
    return false;
  }
  int failure = failure_;
  errno = 0;
  if (failure == 0 && std::fflush(stream_) != 0) failure = errno != 0 ? errno : EIO;
  if (failure == 0 && std::ferror(stream_)) failure = EIO;
#ifndef _WIN32
  if (failure == 0 && !temporary_.empty() && ::fsync(::fileno(stream_)) != 0) failure = errno;
#endif
  if (ownsStream_) {
    errno = 0;
    const int closed = std::fclose(stream_);
    if (failure == 0 && closed != 0) failure = errno != 0 ? errno : EIO;
    ownsStream_ = false;
  }
  stream_ = nullptr;
  if (failure != 0) {
    error = path_ + ": cannot be written: " + reason(failure);
    discard();
    return false;
  }
  if (!temporary_.empty()) {
    std::error_code ec;
    fs::rename(pathOf(temporary_), pathOf(target_), ec);
    if (ec) {
      error = path_ + ": cannot be written: " + ec.message();
      discard();
      return false;
    }
    forget(temporary_);
    temporary_.clear();
  }
  releaseLock();
  return true;
}

void OutputFile::releaseLock() {
#ifndef _WIN32
  if (lockFd_ >= 0) ::close(lockFd_);
#endif
  lockFd_ = -1;
}
