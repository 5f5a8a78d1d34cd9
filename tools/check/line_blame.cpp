#include "tools/check/line_blame.h"

#include <cmath>
#include <cstring>
#include <string>

#include "content/decimal_number.h"
#include "content/text_cursor.h"

namespace {

// The items of one line.
struct LineItems {
  // In size_t: a line of billions of items must not overflow them.
  std::size_t numbers = 0;
  std::size_t words = 0;   // items that are not numbers
  double firstNumber = 0;  // the value of the first number, when there is one
  bool empty() const { return numbers == 0 && words == 0; }
};

// The items of one line, numbers as the readers take them ("1-2" is two).
LineItems itemsOf(std::string_view line);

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

}  // namespace

namespace {

const char* lineEnd(const char* p, const char* end) {
  const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
  return found != nullptr ? static_cast<const char*>(found) : end;
}

LineItems itemsOf(std::string_view line) {
  LineItems items;
  const char* p = line.data();
  const char* end = p + line.size();
  for (;;) {
    while (p != end && TextCursor::isWhitespace(*p)) ++p;
    if (p == end) return items;
    double value = 0;
    if (readDecimal(p, end, value) == NumberFault::None) {
      if (items.numbers++ == 0) items.firstNumber = value;
    } else {
      ++items.words;
      while (p != end && !TextCursor::isWhitespace(*p)) ++p;
    }
  }
}

}  // namespace

bool wordIsNumber(std::string_view text, std::size_t at) {
  if (at >= text.size()) return false;
  const char* p = text.data() + at;
  const char* end = text.data() + text.size();
  double ignored = 0;
  if (readDecimal(p, end, ignored) != NumberFault::None) return false;
  return p == end || TextCursor::isWhitespace(*p);
}

std::size_t wordBefore(std::string_view text, std::size_t at) {
  if (at > text.size()) return at;
  std::size_t i = at;
  while (i > 0 && TextCursor::isWhitespace(text[i - 1])) --i;
  if (i == 0) return at;
  while (i > 0 && !TextCursor::isWhitespace(text[i - 1])) --i;
  return i;
}

namespace {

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

}  // namespace

std::optional<RowRun> rowsAfterCount(std::string_view text, std::size_t countAt,
                                     std::size_t perRow) {
  if (countAt >= text.size()) return std::nullopt;
  // The walk starts at the count: its first line is the rest of the count's line.
  LineWalk lines(text.substr(countAt));
  if (!lines.nextFilled() || lines.number() != 1) return std::nullopt;
  if (const LineItems rest = lines.items(); rest.numbers + rest.words != 1) return std::nullopt;
  RowRun run;
  while (lines.nextFilled()) {
    const LineItems& items = lines.items();
    if (items.words == 0 && items.numbers == perRow) {
      ++run.rows;
      continue;
    }
    const bool oneWord = items.numbers + items.words == 1;
    run.end = oneWord ? RowRun::End::OneWordLine : RowRun::End::OtherLine;
    return run;
  }
  return run;
}

namespace {

// The lines of a text matched one by one against the rows a format expects.
// Each step answers true when the next line holds its row; else false,
// with a blame when the line is one a designer can be told about.
class LayoutMatch {
 public:
  LayoutMatch(std::string_view text, std::size_t lastLine) : lines_(text), lastLine_(lastLine) {}

  // A line of `count` numbers and nothing else: `what` is the row's name
  // ("a wall").
  bool numbers(std::size_t count, const char* what) {
    if (!next()) return false;
    const LineItems& items = lines_.items();
    if (items.words == 0 && items.numbers == count) return true;
    if (items.words == 0) {
      blameLine("line " + std::to_string(lines_.number()) + " has " + countOf(items.numbers) +
                "; " + what + " has " + std::to_string(count));
    }
    return false;
  }

  // A count on a line of its own; its value in `out`.
  bool count(const char* what, std::size_t& out) {
    if (!numbers(1, what)) return false;
    const double value = lines_.items().firstNumber;
    if (!(value >= 0 && value <= 1e15) || value != std::floor(value)) return false;
    out = static_cast<std::size_t>(value);
    return true;
  }

  // A label word on a line of its own (a word that reads as a number will
  // do: the reader names a label left out itself).
  bool label() {
    if (!next()) return false;
    const LineItems& items = lines_.items();
    return items.numbers + items.words == 1;
  }

  std::optional<LineBlame> blame() const { return blame_; }

 private:
  bool next() { return lines_.nextFilled() && lines_.number() <= lastLine_; }

  static std::string countOf(std::size_t numbers) {
    return std::to_string(numbers) + (numbers == 1 ? " number" : " numbers");
  }

  void blameLine(std::string message) {
    blame_ = LineBlame{lines_.firstItemOffset(), std::move(message)};
  }

  LineWalk lines_;
  std::size_t lastLine_;
  std::optional<LineBlame> blame_;
};

// Whether numbers shifted by a line that does not hold its row can explain
// where the read stopped: at the end of the text (the numbers ran out), at
// a word alone on its line (a label read where a number belongs), or at a
// number where a whole number belongs (a count or a colour taken from the
// wrong place). A word inside a row, "0.5 abc 0.5 0.5", is a typo the
// reader names itself, whatever the layout: the files may be laid out in
// any way, and a line that merely departs from the convention is no fault.
bool shiftCanExplain(std::string_view text, const TextPlace& stop) {
  LineWalk lines(text);
  while (lines.nextFilled()) {
    if (lines.number() < stop.line) continue;
    if (lines.number() > stop.line || stop.column == 0) return false;
    const std::size_t at = lines.offset() + stop.column - 1;
    const std::size_t lineEnd = lines.offset() + lines.length();
    if (at >= lineEnd) return true;  // after the last item: the end of the text
    const char* p = text.data() + at;
    const char* wordEnd = p;
    while (wordEnd != text.data() + lineEnd && !TextCursor::isWhitespace(*wordEnd)) ++wordEnd;
    double ignored = 0;
    if (readDecimal(p, wordEnd, ignored) == NumberFault::None) return true;
    return lines.items().numbers + lines.items().words == 1;
  }
  return true;  // past the last line that holds an item: the end of the text
}

}  // namespace

std::optional<LineBlame> levelLayoutBlame(std::string_view text, const LevelPlaces& places) {
  if (!shiftCanExplain(text, places.stop.place)) return std::nullopt;
  LayoutMatch match(text, places.stop.place.line);
  std::size_t walls = 0;
  if (!match.numbers(1, "the level scale") || !match.numbers(2, "the start") ||
      !match.count("the wall count", walls)) {
    return match.blame();
  }
  for (std::size_t i = 0; i < walls; ++i) {
    if (!match.numbers(4, "a wall")) return match.blame();
  }
  if (match.label()) {
    match.numbers(4, "the finish gate");
  }
  return match.blame();
}

std::optional<LineBlame> shipLayoutBlame(std::string_view text, const ShipPlaces& places) {
  if (!shiftCanExplain(text, places.stop.place)) return std::nullopt;
  LayoutMatch match(text, places.stop.place.line);
  std::size_t faces = 0;
  if (!match.numbers(1, "the ship scale") || !match.count("the face count", faces)) {
    return match.blame();
  }
  for (std::size_t i = 0; i < faces; ++i) {
    if (!match.label() || !match.numbers(4, "a face's corners and colour") ||
        !match.numbers(3, "a face's normal") || !match.numbers(4, "a face's row of x") ||
        !match.numbers(4, "a face's row of y") || !match.numbers(4, "a face's row of z")) {
      return match.blame();
    }
  }
  for (int cone = 0; cone < 2; ++cone) {
    if (!match.label() || !match.numbers(3, "a cone's colour") ||
        !match.numbers(3, "a cone's radii and length") || !match.numbers(2, "a cone's start")) {
      return match.blame();
    }
  }
  std::size_t hullPoints = 0;
  if (!match.label() || !match.count("the hull point count", hullPoints)) {
    return match.blame();
  }
  for (std::size_t i = 0; i < hullPoints; ++i) {
    if (!match.numbers(2, "a hull point")) return match.blame();
  }
  return match.blame();
}

namespace {

// The first line, up to the one where the read stopped, that is a comment:
// its first word starts with '#' and either the read stopped at that word
// (where a number belongs) or more words follow it. A lone '#' word the
// reader took as a label ("#gate") is a label, not a comment. The offset of
// the '#', or kNoPlace.
std::size_t firstCommentLine(std::string_view text, const TextPlace& stop) {
  LineWalk lines(text);
  while (lines.nextFilled() && lines.number() <= stop.line) {
    const std::size_t first = lines.firstItemOffset();
    if (text[first] != '#') continue;
    const bool stoppedHere =
        lines.number() == stop.line && first - lines.offset() + 1 == stop.column;
    if (stoppedHere || lines.items().words > 1) return first;
  }
  return kNoPlace;
}

}  // namespace

void reportFailedRead(FileReport& report, const ReadStop& stop, const char* format,
                      const std::optional<LineBlame>& lineBlame) {
  if (report.text.starts_with("\xef\xbb\xbf")) {
    report.addAt(Severity::Error,
                 "the file starts with a UTF-8 byte order mark; save it without one", {1, 1});
    return;
  }
  // The reader's own message where it names the fault: a label missing or
  // of two words, or the comment it stopped at.
  const std::size_t comment = firstCommentLine(report.text, stop.place);
  const bool stoppedAtComment =
      comment != kNoPlace &&
      placeIn(report.text.data(), report.text.data() + comment).line == stop.place.line;
  if (stop.labelFault || stoppedAtComment) {
    report.addAt(Severity::Error, stop.fault, stop.place);
    return;
  }
  const std::string readerSays = "the read stopped here: " + stop.fault;
  if (comment != kNoPlace) {
    report.add(Severity::Error, std::string("comments are not part of the ") + format + " format",
               comment);
    report.addAt(Severity::Note, readerSays, stop.place);
    return;
  }
  if (lineBlame) {
    report.add(Severity::Error, lineBlame->message, lineBlame->at);
    report.addAt(Severity::Note, readerSays, stop.place);
    return;
  }
  report.addAt(Severity::Error, stop.fault, stop.place);
}
