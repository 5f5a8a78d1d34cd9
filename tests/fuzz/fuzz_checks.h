// Checks shared by the fuzz targets: the shape of a load message, and a
// failed check that libFuzzer reports with its input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/level_files.h"
#include "tests/support/same_content.h"

#define FUZZ_CHECK(cond)                                                            \
  do {                                                                              \
    if (!(cond)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                 \
    }                                                                               \
  } while (0)

// A reader's answer on text that was given whole: empty message on success;
// on failure one line "<file>:<line>: ...", with a line that exists in the text.
inline void checkReadResult(const LoadResult& result, std::string_view fileName,
                            std::string_view text) {
  // A text reader cannot tell that a file is missing.
  FUZZ_CHECK(result.status != LoadStatus::LevelMissing);
  if (result.ok()) {
    FUZZ_CHECK(result.message.empty());
    return;
  }
  std::string_view m = result.message;
  FUZZ_CHECK(m.find_first_of("\n\r") == std::string_view::npos);
  // Clear, not a dump of the file: a quoted fragment at most.
  FUZZ_CHECK(m.size() <= fileName.size() + 300);
  FUZZ_CHECK(m.substr(0, fileName.size()) == fileName);
  m.remove_prefix(fileName.size());
  FUZZ_CHECK(!m.empty() && m.front() == ':');
  m.remove_prefix(1);
  std::uint64_t line = 0;
  std::size_t digits = 0;
  while (digits < m.size() && digits < 12 && m[digits] >= '0' && m[digits] <= '9') {
    line = line * 10 + static_cast<std::uint64_t>(m[digits] - '0');
    ++digits;
  }
  FUZZ_CHECK(digits > 0 && digits < m.size() && m[digits] == ':');
  std::uint64_t lines = 1;
  for (char c : text) lines += c == '\n';
  FUZZ_CHECK(line >= 1 && line <= lines);
}

// The text as a text-mode read sees it: a carriage return before a line
// break dropped, and nothing from the first Ctrl-Z byte on.
inline std::string asTextMode(std::string_view raw) {
  std::string out;
  for (std::size_t i = 0; i < raw.size() && raw[i] != '\x1a'; ++i) {
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    out += raw[i];
  }
  return out;
}
