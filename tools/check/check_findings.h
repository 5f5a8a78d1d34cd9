// What `glidrax-level check` finds in a file: errors (the game refuses the
// file), warnings (it reads but will not play as meant) and notes, each at a
// place in the file where there is one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "content/item_places.h"
#include "content/text_place.h"

enum class Severity { Note, Warning, Error };

struct Finding {
  Severity severity = Severity::Note;
  std::string message;
  TextPlace place;            // line 0: no place, or not found yet
  std::size_t at = kNoPlace;  // a byte offset whose place is still to be found
};

// One checked file: its findings and, when it reads, a summary line.
struct FileReport {
  std::string name;
  std::string_view text;  // the file's bytes, alive while the report is placed
  std::vector<Finding> findings;
  std::string summary;
  bool isPack = false;  // a folder of levels: its summary is the pack's

  void add(Severity severity, std::string message, std::size_t at) {
    findings.push_back({severity, std::move(message), {}, at});
  }
  void addAt(Severity severity, std::string message, TextPlace place) {
    findings.push_back({severity, std::move(message), place, kNoPlace});
  }
  bool hasErrors() const;

  // Turns the byte offsets into lines and columns in one pass over the text,
  // and sorts the findings by place (those without one first).
  void placeFindings();
};

// 0 when nothing was found but notes, 1 for warnings only, 2 for any error.
int exitCodeFor(const std::vector<FileReport>& reports);
