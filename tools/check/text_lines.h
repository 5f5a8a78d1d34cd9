// A content file's text line by line, as designers lay it out: what each
// line holds, counted as the readers take its items.
#pragma once

#include <cstddef>
#include <string_view>

struct LineItems {
  // In size_t: a line of billions of items must not overflow them.
  std::size_t numbers = 0;
  std::size_t words = 0;   // items that are not numbers
  double firstNumber = 0;  // the value of the first number, when there is one
  bool empty() const { return numbers == 0 && words == 0; }
};

// The items of one line, numbers as the readers take them ("1-2" is two).
LineItems itemsOf(std::string_view line);

// Whether the word at offset `at` reads as a number of the files' form, as
// a label word may: a sign that the label the reader took is really a
// number of the row after it.
bool wordIsNumber(std::string_view text, std::size_t at);

// The offset of the word before offset `at`, or `at` when none is.
std::size_t wordBefore(std::string_view text, std::size_t at);

// Walks the lines of a text that end before its first Ctrl-Z byte, as the
// readers stop there.
class LineWalk {
 public:
  explicit LineWalk(std::string_view text);

  // Moves to the next line that holds an item; false at the end of the text.
  bool nextFilled();

  std::size_t number() const { return number_; }                                   // from 1
  std::size_t offset() const { return static_cast<std::size_t>(line_ - begin_); }  // of its start
  std::size_t length() const { return length_; }  // without its line feed
  const LineItems& items() const { return items_; }
  // The offset of the first item of the line.
  std::size_t firstItemOffset() const;

 private:
  const char* begin_;
  const char* end_;
  const char* line_;
  const char* next_;  // where the line after this one starts, or null past the end
  std::size_t number_ = 0;
  std::size_t length_ = 0;
  LineItems items_;
};
