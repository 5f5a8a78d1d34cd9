// Reads the items of a content file in order: decimal numbers, integers,
// counts and label words, each after any run of whitespace. The first item
// that cannot be read stops the cursor with one line that names the file,
// the line and column, the item and what stood there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "content/decimal_number.h"
#include "content/text_place.h"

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
  // A byte 26 (Ctrl-Z) ends the text: nothing after it is read. `format`
  // names the file's format in messages ("level", "ship model").
  TextCursor(std::string_view fileName, std::string_view text, const char* format = "content")
      : fileName_(fileName),
        format_(format),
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
    labelStart_ = itemStart_;
    labelEnd_ = p_;
    return true;
  }

  // After a failed read in the items that follow a label word: where the
  // label explains the fault better than the item that failed, the message
  // says so instead, at the label. A second word on the label's line, right
  // after it, is a label of two words; a label that reads as a number is a
  // label left out, so that the numbers after it moved up by one (for the
  // level's gate, the last item, only when the read met the end of the
  // text: else the wall count is the likelier fault). `before` names what
  // follows the label ("the finish gate"), `example` a label word for it.
  void explainByLabel(const char* before, const char* example, bool onlyAtEnd);
  // Whether the fault is one that explainByLabel found.
  bool labelFault() const { return labelFault_; }

  // Fails the item read last, also after a good read whose value is wrong:
  // "<file>:<line>:<column>: expected <expected> (<name>), found <what stands
  // there>", or "number out of range" for a null `expected`. Answers false.
  bool failItem(const char* expected, const ItemName& name);

  // Fails the count read last, for records the memory at hand cannot hold:
  // "<file>:<line>:<column>: too large to load (<count> <records>)".
  // Answers false.
  bool failTooLarge(std::size_t count, const char* records);

  const std::string& error() const { return error_; }
  // The error without its "<file>:<line>:<column>: ", and that place.
  const std::string& fault() const { return fault_; }
  TextPlace faultPlace() const { return faultPlace_; }

  // Byte offsets into the text: of the item read last, and of the next one.
  std::size_t itemOffset() const { return static_cast<std::size_t>(itemStart_ - begin_); }
  std::size_t nextItemOffset() {
    skipWhitespace();
    return static_cast<std::size_t>(p_ - begin_);
  }

  static bool isWhitespace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');  // blank, tab, LF, VT, FF, CR
  }

 private:
  void skipWhitespace() {
    while (p_ != end_ && isWhitespace(*p_)) ++p_;
  }

  // Sets the fault, its place (the item read last) and the whole message.
  void failHere(std::string fault);

  std::string_view fileName_;
  const char* format_;
  const char* begin_;
  const char* p_;
  const char* end_;
  const char* itemStart_;
  const char* labelStart_ = nullptr;  // the label word read last
  const char* labelEnd_ = nullptr;
  bool labelFault_ = false;
  std::string error_;
  std::string fault_;
  TextPlace faultPlace_;
};
