#include "tools/check/row_count.h"

#include "tools/check/text_lines.h"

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
