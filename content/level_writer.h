// The text of a level file, written as the level studio saves it: the
// format's own order, one record a line, and each number in the fewest
// digits that read back to the same double.
#pragma once

#include <string>

#include "content/content_records.h"

// A number in few digits that strtod (and so the readers) reads back to
// the same double, bit for bit; "nan" or "inf" for a number that is not finite.
std::string numberText(double value);

// `level` holds its lengths as the file writes them (readLevelAsWritten),
// not in world units. readLevelAsWritten reads the text back to the same
// numbers, bit for bit, for every finite number.
std::string levelFileText(const Level& level);
