/*
 * Checks record counts and words the fault messages for the cursor's reads. A failed read goes
 * through failItem, which says what was expected and what stands at itemStart_, and then through
 * failHere, which turns that position into a line and column and fills fault_, faultPlace_ and
 * error_ together. explainByLabel works on such a failure afterwards: it looks back at the last
 * label word and may replace the message with one that points there.
 */
#include "content/text_cursor.h"

#include <algorithm>
#include <utility>

#include "content/quoted_word.h"

namespace {

// The word at `start` as the message shows it, or "end of file".
std::string wordAt(const char* start, const char* end) {
  if (start == end) return "end of file";
  const char* stop = start;
  while (stop != end && !TextCursor::isWhitespace(*stop)) ++stop;
  return quotedWord({start, static_cast<std::size_t>(stop - start)});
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
  // Dividing the bytes left avoids the overflow that multiplying the count could bring. With 100
  // bytes left and records of at least 8, a count of 12 passes and 13 fails.
  if (minRecordBytes != 0 && n > static_cast<std::size_t>(end_ - p_) / minRecordBytes) {
    return failItem("a count that the rest of the file can hold", name);
  }
  out = n;
  return true;
}

void TextCursor::failHere(std::string fault) {
  // An item missing at the end is reported just after the last byte that is
  // not whitespace, where the designer will look for it.
  const char* at = itemStart_;
  bool justAfter = false;
  if (at == end_) {
    while (at != begin_ && isWhitespace(at[-1])) --at;
    if (at != begin_) {
      --at;
      justAfter = true;
    }
  }
  faultPlace_ = placeIn(begin_, at);
  // In a text of "1 2" and a line break, the 2 stands at column 3, so the missing item is reported
  // at column 4.
  if (justAfter) ++faultPlace_.column;
  fault_ = std::move(fault);
  error_ = std::string(fileName_) + ":" + std::to_string(faultPlace_.line) + ":" +
           std::to_string(faultPlace_.column) + ": " + fault_;
}

bool TextCursor::failTooLarge(std::size_t count, const char* records) {
  failHere("too large to load (" + std::to_string(count) + " " + records + ")");
  return false;
}

bool TextCursor::failItem(const char* expected, const ItemName& name) {
  std::string fault =
      expected != nullptr ? std::string("expected ") + expected : "number out of range";
  fault += " (" + describe(name) + "), found " + wordAt(itemStart_, end_);
  // The end is tested first, as end_ itself is not a byte of the text.
  if (itemStart_ != end_ && *itemStart_ == '#')
    fault += std::string(": comments are not part of the ") + format_ + " format";
  failHere(std::move(fault));
  return false;
}

void TextCursor::explainByLabel(const char* before, const char* example, bool onlyAtEnd) {
  if (error_.empty() || labelStart_ == nullptr) return;
  const std::string_view label(labelStart_, static_cast<std::size_t>(labelEnd_ - labelStart_));
  const char* failed = itemStart_;
  // Skips blanks and tabs but no line breaks, so that a word on the next line is not taken for the
  // label's second word.
  const char* afterLabel = labelEnd_;
  while (afterLabel != end_ && (*afterLabel == ' ' || *afterLabel == '\t')) ++afterLabel;
  const char* wordEnd = failed;
  while (wordEnd != end_ && !isWhitespace(*wordEnd)) ++wordEnd;
  double ignored = 0;
  const char* p = failed;
  const bool failedOnNumber =
      failed != end_ && readDecimal(p, wordEnd, ignored) == NumberFault::None && p == wordEnd;
  // Equal pointers mean that the item right after the label, on its line, is the one that failed.
  // In "big wall 5", "big" is the label and the number read fails at "wall". A "#" here keeps
  // failItem's own message about comments.
  if (failed == afterLabel && failed != end_ && *failed != '#' && !failedOnNumber) {
    const std::string words = quotedWord(
        std::string(label) + " " + std::string(failed, static_cast<std::size_t>(wordEnd - failed)));
    // failHere takes the place from itemStart_, so this moves the message, and itemOffset() too,
    // to the label.
    itemStart_ = labelStart_;
    // "# wall" after a row: a comment, which took the label's place.
    failHere(label.front() == '#'
                 ? std::string("comments are not part of the ") + format_ + " format: " + words +
                       " stands where the label before " + before + " belongs"
                 : std::string("the label before ") + before + " is one word, found two: " + words);
    labelFault_ = true;
    return;
  }
  p = labelStart_;
  // The whole label must read as a number: a word that only begins with digits is still a label.
  const bool labelIsNumber =
      readDecimal(p, labelEnd_, ignored) == NumberFault::None && p == labelEnd_;
  if (!labelIsNumber || (onlyAtEnd && failed != end_)) return;
  itemStart_ = labelStart_;
  failHere(std::string("the label (a word such as ") + example + ") is missing before " + before +
           ": " + quotedWord(label) + ", a number, stands in its place");
  labelFault_ = true;
}
