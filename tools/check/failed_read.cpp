#include "tools/check/failed_read.h"

#include "content/text_cursor.h"

namespace {

// The first line, up to the one where the read stopped, that begins with
// '#': the offset of the '#', or kNoPlace.
std::size_t firstCommentLine(std::string_view text, std::size_t lastLine) {
  std::size_t line = 1;
  bool lineStart = true;
  for (std::size_t i = 0; i < text.size() && line <= lastLine; ++i) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      lineStart = true;
    } else if (lineStart && c == '#') {
      return i;
    } else if (!TextCursor::isWhitespace(c)) {
      lineStart = false;
    }
  }
  return kNoPlace;
}

}  // namespace

void reportFailedRead(FileReport& report, const ReadStop& stop, const char* format,
                      const std::optional<CountBlame>& countBlame) {
  if (report.text.starts_with("\xef\xbb\xbf")) {
    report.addAt(Severity::Error,
                 "the file starts with a UTF-8 byte order mark; save it without one", {1, 1});
    return;
  }
  const std::string readerSays = "the read stopped here: " + stop.fault;
  if (const std::size_t comment = firstCommentLine(report.text, stop.place.line);
      comment != kNoPlace) {
    report.add(Severity::Error, std::string("comments are not part of the ") + format + " format",
               comment);
    report.addAt(Severity::Note, readerSays, stop.place);
    return;
  }
  if (countBlame) {
    report.add(Severity::Error, countBlame->message, countBlame->at);
    report.addAt(Severity::Note, readerSays, stop.place);
    return;
  }
  report.addAt(Severity::Error, stop.fault, stop.place);
}
