// An output of a level command, written so that no file is ever lost: the
// bytes go to a temporary file in the same folder, which replaces the old
// file only once every byte has been written, flushed and closed. A failure,
// or any signal that ends the process, leaves the old file as it was and no
// partial file. A run killed where nothing can run (SIGKILL) leaves its
// temporary file, which the next output of that name removes.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class OutputFile {
 public:
  // Prepares the output `path` before any work is done, so that a folder
  // that cannot be written to is found at once. "-" is standard output. An
  // existing FIFO or device, or a name for an open descriptor such as
  // /dev/stdout, is written as a stream, in place, and never read. A
  // symbolic link is written through: the file it points to is replaced.
  // Refuses (null, with `error` naming the file) an output that is one of
  // `inputs` (the same file by identity, whatever its name), a folder, and
  // one whose folder cannot be written to, with the system's reason.
  static std::unique_ptr<OutputFile> open(const std::string& path,
                                          const std::vector<std::string>& inputs,
                                          std::string& error);

  ~OutputFile();  // removes the temporary file unless committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Where the bytes go, for libraries that write to a FILE*.
  std::FILE* stream() { return stream_; }
  // Writes bytes; a failure is remembered and reported by commit().
  void write(std::string_view bytes);
  // Whether a write has failed already: a writer may stop early.
  bool failed() const { return failure_ != 0; }
  // True when the output replaces (or makes) a regular file: only then may
  // a command read the old file first, for it is no stream.
  bool isRegularFile() const { return !temporary_.empty(); }
  const std::string& path() const { return path_; }

  // Flushes, closes and renames the temporary file into place; false with
  // `error` naming the file and the system's reason, the old file untouched
  // and the temporary file removed. Call it once.
  bool commit(std::string& error);

 private:
  OutputFile() = default;
  void discard();
  void releaseLock();

  std::string path_;       // as the user named it, for messages
  std::string target_;     // the regular file the temporary one replaces
  std::string temporary_;  // empty for a stream
  std::FILE* stream_ = nullptr;
  bool ownsStream_ = false;
  int failure_ = 0;  // the errno of the first failed write
  int lockFd_ = -1;  // holds the temporary file's lock until it is renamed or removed
};

// Removes the temporary files not yet renamed into place, for a process
// that must end at once (a renderer that stopped answering). Safe in a
// signal handler.
void removePendingOutputs();

// Whether `output` names the same file as `input` (by device and inode, or
// the system's file identity); false when either does not exist. "-" is
// standard output for `output` and standard input for `input`, and counts
// only when it is a regular file.
bool sameFile(const std::string& output, const std::string& input);
