// Reads a file whole into memory, by its path in UTF-8 (a bare name is
// looked up in the current folder, as the game looks up its levels).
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

// 0 with the file's bytes in `bytes`, or the errno that opening or reading
// gave (ENOENT when there is no such file, ENOMEM when the memory at hand
// cannot hold it); `bytes` is then empty.
int readWholeFile(const std::string& name, FileBytes& bytes);
