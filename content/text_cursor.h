// Reads the items of a content file in order: decimal numbers, integers,
// counts and label words, each after any run of whitespace. The first item
// that cannot be read stops the cursor with one line that names the file,
// the line, the item and what stood there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "content/decimal_number.h"

// Names an item for a level designer: "wall 4, y2", "level scale",
// "hull point 3, bearing". `index` 0 means the group has no number.
struct ItemName {
  const char* group = nullptr;
  std::uint64_t index = 0;
  const char* field = nullptr;
};

inline ItemName item(const char* field) { return {nullptr, 0, field}; }
inline ItemName item(const char* group, const char* field) { return {group, 0, field}; }
inline ItemName item(const char* group, std::uint64_t index, const char* field) {
  return {group, index, field};
}

class TextCursor {
 public:
  // A byte 26 (Ctrl-Z) ends the text: nothing after it is read.
  TextCursor(std::string_view fileName, std::string_view text)
      : fileName_(fileName),
        begin_(text.data()),
        p_(begin_),
        end_(begin_ + text.size()),
        itemStart_(begin_) {
    if (text.empty()) return;
    if (const void* stop = std::memchr(begin_, 26, text.size())) {
      end_ = static_cast<const char*>(stop);
    }
  }

  // Each read answers true, or false with error() saying why; the readers
  // stop at the first false.
  bool number(double& out, const ItemName& name) {
    skipWhitespace();
    itemStart_ = p_;
    const NumberFault fault = readDecimal(p_, end_, out);
    if (fault == NumberFault::None) return true;
    return failItem(fault == NumberFault::OutOfRange ? nullptr : "a number", name);
  }

  bool integer(std::int32_t& out, const ItemName& name) {
    skipWhitespace();
    itemStart_ = p_;
    const NumberFault fault = readInteger32(p_, end_, out);
    if (fault == NumberFault::None) return true;
    return failItem(fault == NumberFault::OutOfRange ? nullptr : "an integer", name);
  }

  // A count of records that follow, each taking at least `minRecordBytes`
  // of text: a count the rest of the text cannot hold fails here, before
  // anything is made for it.
  bool count(std::size_t& out, const ItemName& name, std::size_t minRecordBytes);

  // A label word: any run of non-whitespace, of any length; its text is not kept.
  bool label(const ItemName& name) {
    skipWhitespace();
    itemStart_ = p_;
    if (p_ == end_) return failItem("a label word", name);
    while (p_ != end_ && !isWhitespace(*p_)) ++p_;
    return true;
  }

  // Fails the item read last, also after a good read whose value is wrong:
  // "<file>:<line>: expected <expected> (<name>), found <what stands there>",
  // or "number out of range" for a null `expected`. Answers false.
  bool failItem(const char* expected, const ItemName& name);

  // Fails the count read last, for records the memory at hand cannot hold:
  // "<file>:<line>: too large to load (<count> <records>)". Answers false.
  bool failTooLarge(std::size_t count, const char* records);

  const std::string& error() const { return error_; }

  static bool isWhitespace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');  // blank, tab, LF, VT, FF, CR
  }

 private:
  void skipWhitespace() {
    while (p_ != end_ && isWhitespace(*p_)) ++p_;
  }

  // "<file>:<line>: " for the item read last.
  std::string itemPlace() const;

  std::string_view fileName_;
  const char* begin_;
  const char* p_;
  const char* end_;
  const char* itemStart_;
  std::string error_;
};
