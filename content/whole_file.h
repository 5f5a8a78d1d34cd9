// Reads a file whole into memory, by its path in UTF-8 (a bare name is
// looked up in the current folder, as the game looks up its levels).
// Content is read only from regular files: a FIFO, a device, a socket or a
// folder is refused at once, never waited on.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct FileBytes {
  std::unique_ptr<char[]> data;  // not zeroed first: the read fills what counts
  std::size_t size = 0;
  std::string_view text() const { return {data.get(), size}; }
};

// What readWholeFile answers for a name that is no regular file, beside
// the errno values: negative, so that no errno is one of them.
inline constexpr int kIsFolder = -1;
inline constexpr int kIsFifo = -2;
inline constexpr int kIsDevice = -3;
inline constexpr int kIsSocket = -4;
inline constexpr int kIsOther = -5;

// 0 with the file's bytes in `bytes`, or the errno that opening or reading
// gave (ENOENT when there is no such file, ENOMEM when the memory at hand
// cannot hold it), or one of the kIs... values; `bytes` is then empty.
int readWholeFile(const std::string& name, FileBytes& bytes);

// Why a read failed, for a message after "<name>: ": "is a FIFO, not a
// regular file", "too large to load into memory", "cannot be read: <the
// system's reason>".
std::string readFailure(int error);
