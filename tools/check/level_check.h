// The checks of a level file on its own: does the game read it, and does it
// show what the author meant (everything in view, no walls of zero length,
// a label that is a word, a sensible scale).
#pragma once

#include <string>
#include <string_view>

#include "content/content_records.h"
#include "content/item_places.h"
#include "tools/check/check_findings.h"

struct CheckedLevel {
  bool read = false;
  Level level;
  LevelPlaces places;
};

// Adds the findings and, when it reads, the summary to `report`.
CheckedLevel checkLevel(FileReport& report);
