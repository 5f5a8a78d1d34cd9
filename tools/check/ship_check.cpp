/*
 * Reads a ship model from its report's text and adds the findings to that same report. When the
 * read fails, checkShip looks for a line to blame and stops there. When it succeeds, the warnings
 * are drawn from the model together with the places the reader noted, and a summary completes the
 * report. shipForLevel reads the same text again at a level's scale, which gives the lengths that
 * matter in that level.
 */
#include "tools/check/ship_check.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "content/decimal_number.h"
#include "content/level_files.h"
#include "tools/check/line_blame.h"

namespace {

std::optional<LineBlame> hullCountBlame(std::string_view text, const ShipPlaces& places) {
  if (places.hullCount == kNoPlace) return std::nullopt;
  const std::optional<RowRun> run = rowsAfterCount(text, places.hullCount, 2);
  // The count is blamed only when its rows run to the end of the text: a count of 5 before 4 rows
  // and nothing else is named, while a typo or a label after the rows leaves the row total in
  // doubt.
  if (!run || run->end != RowRun::End::TextEnd || run->rows == places.hullPointsCounted) {
    return std::nullopt;
  }
  return LineBlame{places.hullCount,
                   "the hull point count is " + std::to_string(places.hullPointsCounted) +
                       ", but " + std::to_string(run->rows) + " rows of two numbers follow it"};
}

// The ship scale as written: the readers fold it into every length.
double shipScale(std::string_view text, const ShipPlaces& places) {
  // Needs a model that has been read, so that a number stands at this place.
  const char* p = text.data() + places.scale;
  double scale = 0;
  readDecimal(p, text.data() + text.size(), scale);
  return scale;
}

}  // namespace

CheckedShip checkShip(FileReport& report) {
  CheckedShip checked;
  ShipModel ship;
  const LoadResult result = readShipModel(report.name, report.text, 1, ship, &checked.places);
  const ShipPlaces& places = checked.places;
  if (!result.ok()) {
    // A count larger than its rows leaves no line of the wrong length, so shipLayoutBlame could
    // not name it. A hull row with one number missing ends the run early instead, and is left for
    // shipLayoutBlame to find.
    std::optional<LineBlame> blame = hullCountBlame(report.text, places);
    if (!blame) blame = shipLayoutBlame(report.text, places);
    reportFailedRead(report, places.stop, "ship model", blame);
    return checked;
  }
  checked.read = true;
  checked.faces = ship.faces.size();
  checked.hullPoints = ship.hullPoints.size();
  const double scale = shipScale(report.text, places);
  if (scale <= 0) {
    report.add(Severity::Warning,
               scale == 0 ? "the ship scale is 0: the ship shrinks to a point"
                          : "the ship scale is negative: the ship is drawn turned half round",
               places.scale);
  }
  for (std::size_t i = 0; i < ship.faces.size(); ++i) {
    const std::int32_t corners = ship.faces[i].vertexCount;
    if (corners != 3 && corners != 4) {
      report.add(Severity::Warning,
                 "face " + std::to_string(i + 1) + " has " + std::to_string(corners) +
                     " corners; the game draws triangles (3) and quadrilaterals (4)",
                 places.vertexCounts[i]);
    }
  }
  // The low eight bits are what remains of the number, so 256 wraps to 0, 300 to 44 and -1 to 255.
  for (const WrappedColour& colour : places.wrappedColours) {
    report.add(Severity::Warning,
               "the colour number " + std::to_string(colour.value) +
                   " lies outside 0..255: it wraps to " +
                   std::to_string(static_cast<std::uint32_t>(colour.value) & 0xffu),
               colour.at);
  }
  // A hull label left out reads as well: the reader takes the count for the
  // label and the first probe's distance for the count.
  if (const std::size_t label = wordBefore(report.text, places.hullCount);
      label != places.hullCount && wordIsNumber(report.text, label)) {
    report.add(Severity::Warning,
               "the label before the hull points reads as a number: is it missing? The game "
               "reads the count and the probes from the numbers after it",
               label);
  }
  // A count of 0 with rows after it gets this warning alone, since the count is compared with its
  // rows only in the other branch.
  if (ship.hullPoints.empty()) {
    report.add(Severity::Warning, "the ship has no hull points: it can touch no wall and no gate",
               places.hullCount);
  } else if (auto blame = hullCountBlame(report.text, places)) {
    report.add(Severity::Warning,
               blame->message + "; the game reads only the first " +
                   std::to_string(ship.hullPoints.size()),
               blame->at);
  }
  report.summary =
      std::to_string(checked.faces) + " faces, " + std::to_string(checked.hullPoints) + " probes";
  return checked;
}

ShipModel shipForLevel(const FileReport& report, double levelScale) {
  ShipModel ship;
  // The result is not passed on, so call this only for a report that checkShip has marked as read.
  readShipModel(report.name, report.text, levelScale, ship);
  return ship;
}

// Distances are taken from the centre, so the width holds whichever way the ship is turned: a
// corner at (3, 4) lies 5 away and gives a width of 10.
double shipWidth(const ShipModel& ship) {
  double farthest = 0;
  for (const ShipFace& face : ship.faces) {
    // The corner count comes from the file and may be anything: 7 is taken as 4, and -1 as none,
    // which keeps the index within a face's four corners.
    const int corners = std::clamp(face.vertexCount, 0, 4);
    for (int i = 0; i < corners; ++i)
      farthest = std::max(farthest, std::hypot(face.xs[i], face.ys[i]));
  }
  // A negative distance reaches just as far, so its sign is dropped.
  for (const HullPoint& h : ship.hullPoints) farthest = std::max(farthest, std::abs(h.distance));
  return 2 * farthest;
}
