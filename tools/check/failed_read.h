// Why a content file does not read, as a designer would want to hear it: a
// byte order mark or a comment line named as such, a count that does not
// match its rows or a line that does not hold its row, else the reader's
// own message.
#pragma once

#include <optional>
#include <string>

#include "content/item_places.h"
#include "tools/check/check_findings.h"

// The line to blame for a failed read: a count that does not match the rows
// after it (rowsAfterCount), or a line that does not hold its row
// (line_layout.h).
struct LineBlame {
  std::size_t at = kNoPlace;  // the count, or the line's first item
  std::string message;
};

// `format` names the file's format in messages ("level", "ship model").
void reportFailedRead(FileReport& report, const ReadStop& stop, const char* format,
                      const std::optional<LineBlame>& lineBlame);
