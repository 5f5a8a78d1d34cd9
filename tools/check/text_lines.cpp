/*
 * Splits a content text into lines and counts the numbers and words on each. LineWalk skips lines
 * without items and describes the line it last reached, so nextFilled has to succeed before its
 * answers mean anything. It keeps pointers into the text, which must outlive it.
 */
#include "tools/check/text_lines.h"

#include <cstring>

#include "content/decimal_number.h"
#include "content/text_cursor.h"

namespace {

const char* lineEnd(const char* p, const char* end) {
  const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
  return found != nullptr ? static_cast<const char*>(found) : end;
}

}  // namespace

LineItems itemsOf(std::string_view line) {
  LineItems items;
  const char* p = line.data();
  const char* end = p + line.size();
  for (;;) {
    while (p != end && TextCursor::isWhitespace(*p)) ++p;
    if (p == end) return items;
    double value = 0;
    // A number that reads moves p just past itself, and the next item may follow without a space;
    // anything else is skipped up to the next whitespace as one word.
    if (readDecimal(p, end, value) == NumberFault::None) {
      if (items.numbers++ == 0) items.firstNumber = value;
    } else {
      ++items.words;
      while (p != end && !TextCursor::isWhitespace(*p)) ++p;
    }
  }
}

bool wordIsNumber(std::string_view text, std::size_t at) {
  if (at >= text.size()) return false;
  const char* p = text.data() + at;
  const char* end = text.data() + text.size();
  double ignored = 0;
  if (readDecimal(p, end, ignored) != NumberFault::None) return false;
  // The number must fill its word: "12" does, "1-2" does not.
  return p == end || TextCursor::isWhitespace(*p);
}

std::size_t wordBefore(std::string_view text, std::size_t at) {
  if (at > text.size()) return at;
  std::size_t i = at;
  while (i > 0 && TextCursor::isWhitespace(text[i - 1])) --i;
  // Only whitespace comes before, so `at` itself is the answer, which checkShip compares against
  // to see that there is no word.
  if (i == 0) return at;
  while (i > 0 && !TextCursor::isWhitespace(text[i - 1])) --i;
  return i;
}

LineWalk::LineWalk(std::string_view text)
    : begin_(text.data()),
      end_(begin_ + text.size()),
      line_(begin_),
      next_(text.empty() ? nullptr : begin_) {
  if (text.empty()) return;
  if (const void* stop = std::memchr(begin_, 26, text.size())) {
    end_ = static_cast<const char*>(stop);
  }
}

bool LineWalk::nextFilled() {
  while (next_ != nullptr) {
    line_ = next_;
    const char* stop = lineEnd(line_, end_);
    next_ = stop == end_ ? nullptr : stop + 1;
    // Blank lines are counted although they are skipped, so the number matches the line in the
    // file.
    ++number_;
    length_ = static_cast<std::size_t>(stop - line_);
    items_ = itemsOf({line_, length_});
    if (!items_.empty()) return true;
  }
  return false;
}

std::size_t LineWalk::firstItemOffset() const {
  const char* p = line_;
  while (p != end_ && TextCursor::isWhitespace(*p)) ++p;
  return static_cast<std::size_t>(p - begin_);
}
