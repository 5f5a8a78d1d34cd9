#include "tools/check/row_count.h"

#include <cstring>

#include "content/decimal_number.h"
#include "content/text_cursor.h"

namespace {

struct LineItems {
  int numbers = 0;
  int words = 0;  // items that are not numbers
};

// The items of one line, numbers as the readers take them ("1-2" is two).
LineItems itemsOf(const char* p, const char* end) {
  LineItems items;
  for (;;) {
    while (p != end && TextCursor::isWhitespace(*p)) ++p;
    if (p == end) return items;
    double ignored = 0;
    if (readDecimal(p, end, ignored) == NumberFault::None) {
      ++items.numbers;
    } else {
      ++items.words;
      while (p != end && !TextCursor::isWhitespace(*p)) ++p;
    }
  }
}

const char* lineEnd(const char* p, const char* end) {
  const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
  return found != nullptr ? static_cast<const char*>(found) : end;
}

}  // namespace

std::optional<RowRun> rowsAfterCount(std::string_view text, std::size_t countAt, int perRow) {
  // The readers stop at a Ctrl-Z byte; so does this.
  if (const void* stop = std::memchr(text.data(), 26, text.size())) {
    text = text.substr(0, static_cast<std::size_t>(static_cast<const char*>(stop) - text.data()));
  }
  if (countAt >= text.size()) return std::nullopt;
  const char* end = text.data() + text.size();
  const char* line = text.data() + countAt;
  const char* stop = lineEnd(line, end);
  if (const LineItems rest = itemsOf(line, stop); rest.numbers + rest.words != 1) {
    return std::nullopt;
  }
  RowRun run;
  while (stop != end) {
    line = stop + 1;
    stop = lineEnd(line, end);
    const LineItems items = itemsOf(line, stop);
    if (items.numbers == 0 && items.words == 0) continue;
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
