// The checks of a ship model on its own: does the game read it, and will it
// look and collide as meant (colours in range, triangles and quadrilaterals
// only, some hull points, a positive scale).
#pragma once

#include <string>

#include "content/content_records.h"
#include "content/item_places.h"
#include "tools/check/check_findings.h"

struct CheckedShip {
  bool read = false;
  ShipPlaces places;
  std::size_t faces = 0, hullPoints = 0;
};

// Adds the findings and, when it reads, the summary to `report`.
CheckedShip checkShip(FileReport& report);

// The ship read for a level of the given scale, as the game reads it then.
ShipModel shipForLevel(const FileReport& report, double levelScale);

// The widest the ship is, in its world units: twice the farthest of its
// face corners and hull points from its centre.
double shipWidth(const ShipModel& ship);
