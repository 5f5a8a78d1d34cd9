/*
 * Reads one level text and turns the outcome into findings. When the read fails, checkLevel looks
 * for a line to blame, first the wall count and then the layout, and hands it to reportFailedRead.
 * When it succeeds, the label, the positions and the scale are checked for values that read well
 * but look unintended; these give warnings, not errors, and a summary follows. An Extent gathered
 * over the start, the walls and the gate serves both the scale check and the summary.
 */
#include "tools/check/level_check.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "content/level_files.h"
#include "tools/check/line_blame.h"
#include "tools/check/short_number.h"
#include "tools/view_limits.h"

namespace {

// The wall count against the rows of four numbers that follow it, when the
// run of rows ends at a one-word line, as it does before the label.
std::optional<LineBlame> wallCountBlame(std::string_view text, std::size_t countAt,
                                        std::size_t wallCount) {
  if (countAt == kNoPlace) return std::nullopt;
  const std::optional<RowRun> run = rowsAfterCount(text, countAt, 4);
  // A run that ends at another kind of line, such as a wall row with three numbers, does not show
  // that the count is wrong, so nothing is blamed here. With a count of 5, six rows and then
  // "gate", the message names 5 and 6.
  if (!run || run->end != RowRun::End::OneWordLine || run->rows == wallCount) return std::nullopt;
  return LineBlame{countAt, "the wall count is " + std::to_string(wallCount) + ", but " +
                                std::to_string(run->rows) +
                                " rows of four numbers follow it before the label"};
}

bool zeroLength(const Wall& w) { return w.x1 == w.x2 && w.y1 == w.y2; }
// The visible square is convex, so a wall with both ends in view lies in view along its whole
// length.
bool wallInView(const Wall& w) { return inView(w.x1, w.y1) && inView(w.x2, w.y2); }

// Starts inside out, so the first point added sets all four bounds; size() is the longer side of
// the box and means nothing before that.
struct Extent {
  double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
  void add(double x, double y) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  void add(const Wall& w) { add(w.x1, w.y1), add(w.x2, w.y2); }
  double size() const { return std::max(maxX - minX, maxY - minY); }
};

// The visible square's bound, as the placement warnings quote it.
std::string inViewBound() { return " (|x|, |y| <= " + shortNumber(kViewHalfWidth) + ")"; }

void checkPlacement(FileReport& report, const Level& level, const LevelPlaces& places) {
  if (!inView(level.startX, level.startY)) {
    report.add(Severity::Warning,
               "the start (" + shortNumber(level.startX) + ", " + shortNumber(level.startY) +
                   ") lies outside the visible square" + inViewBound(),
               places.start);
  }
  // places.walls runs in step with level.walls, while messages count walls from 1. One wall can
  // get both warnings.
  for (std::size_t i = 0; i < level.walls.size(); ++i) {
    const Wall& w = level.walls[i];
    // The name is made only for a finding: most of a million walls have none.
    const auto name = [i] { return "wall " + std::to_string(i + 1); };
    if (zeroLength(w)) report.add(Severity::Warning, name() + " has zero length", places.walls[i]);
    if (!wallInView(w)) {
      report.add(Severity::Warning, name() + " reaches outside the visible square" + inViewBound(),
                 places.walls[i]);
    }
  }
  if (zeroLength(level.finish)) {
    report.add(Severity::Warning, "the finish gate has zero length", places.finish);
  }
  if (!wallInView(level.finish)) {
    report.add(Severity::Warning,
               "the finish gate reaches outside the visible square" + inViewBound(), places.finish);
  }
}

void checkScale(FileReport& report, const Level& level, const LevelPlaces& places,
                const Extent& extent) {
  if (level.scale < 0) {
    report.add(Severity::Warning,
               "the level scale is negative: every coordinate changes sign, so the level is "
               "drawn upside down and mirrored",
               places.scale);
  }
  // The extent takes in the start and the gate too, so tiny walls far from either do not set this
  // off.
  if (extent.size() < kPixelWidth) {
    report.add(Severity::Warning,
               "the whole level is " + shortNumber(extent.size()) +
                   " world units across, less than a pixel of the view (" +
                   shortNumber(kPixelWidth) + "): is the level scale too large?",
               places.scale);
  }
}

std::string summaryOf(const Level& level, const Extent& extent) {
  return "scale " + shortNumber(level.scale) + ", start (" + shortNumber(level.startX) + ", " +
         shortNumber(level.startY) + "), " + std::to_string(level.walls.size()) +
         " walls, spanning x " + shortNumber(extent.minX) + ".." + shortNumber(extent.maxX) +
         ", y " + shortNumber(extent.minY) + ".." + shortNumber(extent.maxY) + " of the view's " +
         shortNumber(-kViewHalfWidth) + ".." + shortNumber(kViewHalfWidth);
}

}  // namespace

CheckedLevel checkLevel(FileReport& report) {
  CheckedLevel checked;
  const LoadResult result = readLevel(report.name, report.text, checked.level, &checked.places);
  const LevelPlaces& places = checked.places;
  if (!result.ok()) {
    // The count is tried first, because levelLayoutBlame takes it at its word: with a count of 6
    // and 5 rows, it meets the label in place of a wall and has no blame to give.
    std::optional<LineBlame> blame =
        wallCountBlame(report.text, places.wallCount, places.wallsCounted);
    if (!blame) blame = levelLayoutBlame(report.text, places);
    reportFailedRead(report, places.stop, "level", blame);
    // `read` is still false here, which keeps the level out of the checks with ships.
    return checked;
  }
  checked.read = true;
  const Level& level = checked.level;
  // A count that is too low can still read, with a number from the next wall row standing where
  // the label belongs. When the rows do not prove the count wrong, as with 3 rows after a count of
  // 3 and the label "7", the warning goes to the label instead.
  if (wordIsNumber(report.text, places.label)) {
    if (auto blame = wallCountBlame(report.text, places.wallCount, level.walls.size())) {
      report.add(Severity::Warning,
                 blame->message + ": the game takes the rest for the label and the gate",
                 blame->at);
    } else {
      report.add(Severity::Warning, "the label reads as a number: is the wall count too low?",
                 places.label);
    }
  }
  Extent extent;
  extent.add(level.startX, level.startY);
  for (const Wall& w : level.walls) extent.add(w);
  extent.add(level.finish);
  checkPlacement(report, level, places);
  checkScale(report, level, places, extent);
  report.summary = summaryOf(level, extent);
  return checked;
}
