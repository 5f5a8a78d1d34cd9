#include "tools/check/line_layout.h"

#include <cmath>
#include <string>

#include "content/decimal_number.h"
#include "content/text_cursor.h"
#include "tools/check/text_lines.h"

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
  // do). The label is missing, and named so, when the line holds instead
  // the row that follows the label: the `rowAfter` numbers of a level's
  // gate, the last row, with nothing after them; or a lone count
  // (`rowAfter` 1) followed by a row that is not one.
  bool label(const char* what, std::size_t rowAfter = 0, const char* rowAfterName = nullptr) {
    if (!next()) return false;
    const LineItems items = lines_.items();
    const std::size_t at = lines_.firstItemOffset();
    const std::size_t line = lines_.number();
    LineWalk after = lines_;
    const bool more = after.nextFilled();
    bool missing = false;
    if (rowAfter == 1) {
      missing = items.words == 0 && items.numbers == 1 && more && after.items().words == 0 &&
                after.items().numbers != 1;
    } else if (rowAfter > 1) {
      missing = items.words == 0 && items.numbers == rowAfter && !more;
    }
    if (missing) {
      blame_ = LineBlame{at, std::string(what) + " is missing: line " + std::to_string(line) +
                                 " holds " + rowAfterName + ", which comes after it"};
      return false;
    }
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
  if (match.label("the label before the finish gate", 4, "the finish gate")) {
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
    if (!match.label("a face's label") || !match.numbers(4, "a face's corners and colour") ||
        !match.numbers(3, "a face's normal") || !match.numbers(4, "a face's row of x") ||
        !match.numbers(4, "a face's row of y") || !match.numbers(4, "a face's row of z")) {
      return match.blame();
    }
  }
  for (int cone = 0; cone < 2; ++cone) {
    if (!match.label("a cone's label") || !match.numbers(3, "a cone's colour") ||
        !match.numbers(3, "a cone's radii and length") || !match.numbers(2, "a cone's start")) {
      return match.blame();
    }
  }
  std::size_t hullPoints = 0;
  if (!match.label("the label before the hull points", 1, "the hull point count") ||
      !match.count("the hull point count", hullPoints)) {
    return match.blame();
  }
  for (std::size_t i = 0; i < hullPoints; ++i) {
    if (!match.numbers(2, "a hull point")) return match.blame();
  }
  return match.blame();
}
