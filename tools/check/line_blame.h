// Which line of a content file to blame when it does not read, as a
// designer would want to hear it: a byte order mark or a comment named as
// such, a count that does not match the rows after it, or a line that does
// not hold its row; else the reader's own message. Files are taken line by
// line, as designers lay them out, and their items counted as the readers
// take them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "content/item_places.h"
#include "tools/check/check_findings.h"

// The line to blame for a failed read: a count that does not match the rows
// after it (rowsAfterCount), or a line that does not hold its row
// (levelLayoutBlame, shipLayoutBlame).
struct LineBlame {
  std::size_t at = kNoPlace;  // the count, or the line's first item
  std::string message;
};

// Reports a read that failed at `stop`: the blamed line as the error and the
// reader's message as a note, or the reader's message alone where it names
// the fault itself. `format` names the file's format ("level", "ship model").
void reportFailedRead(FileReport& report, const ReadStop& stop, const char* format,
                      const std::optional<LineBlame>& lineBlame);

// How many rows of numbers really follow a count, for files laid out one row
// to a line as the designers write them: a count that does not match them is
// the likely fault when the read fails or the label turns out a number.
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

// The first line, no later than the line where the read stopped, that holds
// a different number of numbers than its row ("line 6 has 3 numbers; a wall
// has 4"). None when the lines match the rows up to there, or when the file
// is laid out otherwise: a wall row of three numbers shifts every number
// after it, and the reader then stops lines later, so the short line is
// what a designer needs to hear about.
std::optional<LineBlame> levelLayoutBlame(std::string_view text, const LevelPlaces& places);
std::optional<LineBlame> shipLayoutBlame(std::string_view text, const ShipPlaces& places);

// Whether the word at offset `at` reads as a number of the files' form, as
// a label word may: a sign that the label the reader took is really a
// number of the row after it.
bool wordIsNumber(std::string_view text, std::size_t at);

// The offset of the word before offset `at`, or `at` when none is.
std::size_t wordBefore(std::string_view text, std::size_t at);
