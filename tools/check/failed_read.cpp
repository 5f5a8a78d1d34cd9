#include "tools/check/failed_read.h"

#include "tools/check/text_lines.h"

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
