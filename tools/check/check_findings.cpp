/*
 * Gives findings their line and column from byte offsets, sorts them by place, and reduces all
 * reports to one exit code by their severities.
 */
#include "tools/check/check_findings.h"

#include <algorithm>
#include <tuple>

bool FileReport::hasErrors() const {
  return std::any_of(findings.begin(), findings.end(),
                     [](const Finding& f) { return f.severity == Severity::Error; });
}

void FileReport::placeFindings() {
  std::vector<Finding*> pending;
  for (Finding& f : findings) {
    if (f.at != kNoPlace && f.at <= text.size()) pending.push_back(&f);
  }
  // Ascending offsets let the walk below go forward only, each step starting from the last place
  // found.
  std::sort(pending.begin(), pending.end(),
            [](const Finding* a, const Finding* b) { return a->at < b->at; });
  const char* walked = text.data();
  TextPlace place{1, 1};
  for (Finding* f : pending) {
    place = placeAfter(walked, place, text.data() + f->at);
    walked = text.data() + f->at;
    f->place = place;
    f->at = kNoPlace;
  }
  // Stable, so that a note stays after the finding it explains.
  std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
    return std::tie(a.place.line, a.place.column) < std::tie(b.place.line, b.place.column);
  });
}

int exitCodeFor(const std::vector<FileReport>& reports) {
  int code = 0;
  for (const FileReport& report : reports) {
    for (const Finding& f : report.findings) {
      // Nothing outranks 2, so the search can stop; after a warning it must go on.
      if (f.severity == Severity::Error) return 2;
      if (f.severity == Severity::Warning) code = 1;
    }
  }
  return code;
}
