// How many rows of numbers really follow a count, for files laid out one row
// to a line as the designers write them: a count that does not match them is
// the likely fault when the read fails or the label turns out a number.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

struct RowRun {
  std::size_t rows = 0;  // lines of exactly `perRow` numbers, blank lines skipped
  enum class End {
    TextEnd,      // nothing but blank lines after the rows
    OneWordLine,  // a line of one word: a label, say
    OtherLine,    // anything else: a typo in a row, rows laid out otherwise
  } end = End::TextEnd;
};

// The rows after the line of the count at `countAt`; none when something
// follows the count on its line (the file is not laid out a row to a line).
std::optional<RowRun> rowsAfterCount(std::string_view text, std::size_t countAt,
                                     std::size_t perRow);
