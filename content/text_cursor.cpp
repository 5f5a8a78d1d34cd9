#include "content/text_cursor.h"

#include <algorithm>
#include <cstdio>

namespace {

// Enough of a word to recognise it; longer ones are cut and marked "...".
constexpr std::size_t kShownBytes = 40;

// The word at `start` as the message shows it: quoted, shortened, with
// unprintable bytes, quotes and backslashes escaped.
std::string quotedWord(const char* start, const char* end) {
  if (start == end) return "end of file";
  const char* stop = start;
  while (stop != end && !TextCursor::isWhitespace(*stop)) ++stop;
  // A word at the item always has at least one byte: the cursor stood on
  // something other than whitespace or the end.
  const bool shortened = static_cast<std::size_t>(stop - start) > kShownBytes;
  if (shortened) stop = start + kShownBytes;
  std::string out = "\"";
  for (const char* c = start; c != stop; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += *c;
    } else if (byte < 0x20 || byte >= 0x7f) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    } else {
      out += *c;
    }
  }
  out += shortened ? "...\"" : "\"";
  return out;
}

std::string describe(const ItemName& name) {
  std::string out;
  if (name.group != nullptr) {
    out += name.group;
    if (name.index != 0) {
      out += ' ';
      out += std::to_string(name.index);
    }
    if (name.field != nullptr) out += ", ";
  }
  if (name.field != nullptr) out += name.field;
  return out;
}

}  // namespace

bool TextCursor::count(std::size_t& out, const ItemName& name, std::size_t minRecordBytes) {
  std::int32_t value = 0;
  if (!integer(value, name)) return false;
  if (value < 0) return failItem("a count of 0 or more", name);
  const auto n = static_cast<std::size_t>(value);
  if (minRecordBytes != 0 && n > static_cast<std::size_t>(end_ - p_) / minRecordBytes) {
    return failItem("a count that the rest of the file can hold", name);
  }
  out = n;
  return true;
}

std::string TextCursor::itemPlace() const {
  // An item missing at the end is reported on the last line that holds
  // anything, where the designer will look for it.
  const char* at = itemStart_;
  if (at == end_) {
    while (at != begin_ && isWhitespace(at[-1])) --at;
    if (at != begin_) --at;
  }
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(begin_, at, '\n'));
  return std::string(fileName_) + ":" + std::to_string(line) + ": ";
}

bool TextCursor::failTooLarge(std::size_t count, const char* records) {
  error_ = itemPlace() + "too large to load (" + std::to_string(count) + " " + records + ")";
  return false;
}

bool TextCursor::failItem(const char* expected, const ItemName& name) {
  error_ = itemPlace();
  if (expected != nullptr) {
    error_ += "expected ";
    error_ += expected;
  } else {
    error_ += "number out of range";
  }
  error_ += " (" + describe(name) + "), found " + quotedWord(itemStart_, end_);
  return false;
}
