// Where a file laid out as the designers write it (each row of numbers on a
// line of its own) has a line that holds other than its row: a wall row of
// three numbers shifts every number after it, and the reader then stops
// lines later, so the short line is what a designer needs to hear about.
#pragma once

#include <optional>
#include <string_view>

#include "content/item_places.h"
#include "tools/check/failed_read.h"

// The first line, no later than the line where the read stopped, that holds
// a different number of numbers than its row ("line 6 has 3 numbers; a wall
// has 4"), or a level's gate row where its label belongs. None when the
// lines match the rows up to there, or when the file is laid out otherwise.
std::optional<LineBlame> levelLayoutBlame(std::string_view text, const LevelPlaces& places);
std::optional<LineBlame> shipLayoutBlame(std::string_view text, const ShipPlaces& places);
