/*
 * Parses the text of a level or a ship model front to back through one TextCursor, turning lengths
 * into world units as it goes. Each helper returns false at its first fault, and readLevel or
 * readShipModel then turns what the cursor holds about that fault into a LoadResult. The items
 * fill a local record that is moved to the caller only after the last one was read, so a half-read
 * file never shows. The optional places are written directly along the way instead, and after a
 * failure they hold the items reached.
 */
#include "content/level_files.h"

#include <charconv>
#include <new>
#include <utility>

#include "content/text_cursor.h"

namespace {

// The least text a record can take: every number but the first of a run
// needs a separator (whitespace or its sign) besides its digit.
constexpr std::size_t minBytes(std::size_t numbers) { return 2 * numbers; }

constexpr const char* kWallFields[4] = {"x1", "y1", "x2", "y2"};
constexpr const char* kNormalFields[3] = {"normal x", "normal y", "normal z"};
constexpr const char* kVertexX[4] = {"x of vertex 1", "x of vertex 2", "x of vertex 3",
                                     "x of vertex 4"};
constexpr const char* kVertexY[4] = {"y of vertex 1", "y of vertex 2", "y of vertex 3",
                                     "y of vertex 4"};
constexpr const char* kVertexZ[4] = {"z of vertex 1", "z of vertex 2", "z of vertex 3",
                                     "z of vertex 4"};

// Room for the `count` records of the count just read. A count that the
// file can hold may still be more than the memory at hand: the load then
// fails like any bad item, and nothing read so far is kept.
template <class Records>
bool makeRoom(TextCursor& in, Records& records, std::size_t count, const char* what) {
  try {
    records.resize(count);
    return true;
  } catch (const std::bad_alloc&) {
    return in.failTooLarge(count, what);
  }
}

template <typename Places>
LoadResult failed(const TextCursor& in, Places* places) {
  if (places != nullptr) places->stop = {in.faultPlace(), in.fault(), in.labelFault()};
  return LoadResult::failure(in.error());
}

// x1 y1 x2 y2, each divided by the level's scale.
bool readWall(TextCursor& in, const char* group, std::uint64_t index, double scale, Wall& wall) {
  // Each number is scaled in place, so a fault at y2 leaves the first three already divided; the
  // callers then drop the whole record. The scale must not be 0, which readLevel checks before its
  // first wall.
  double* values[4] = {&wall.x1, &wall.y1, &wall.x2, &wall.y2};
  for (int i = 0; i < 4; ++i) {
    if (!in.number(*values[i], item(group, index, kWallFields[i]))) return false;
    *values[i] = *values[i] / scale;
  }
  return true;
}

// A colour number is kept as its low 8 bits: 256 is 0, 300 is 44, -1 is 255.
bool readColour(TextCursor& in, const ItemName& name, std::uint8_t& channel, ShipPlaces* places) {
  std::int32_t value = 0;
  if (!in.integer(value, name)) return false;
  // The full value goes only to the list for warnings, and the read carries on. The offset is
  // still this number's because nothing has been read since.
  if (places != nullptr && (value < 0 || value > 255)) {
    places->wrappedColours.push_back({in.itemOffset(), value});
  }
  // Going through uint32_t makes the mask work on two's complement bits: -300 becomes 4294966996,
  // whose low 8 bits are 212.
  channel = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xffu);
  return true;
}

// The items after a label, read by `items`; when they fail, the label may
// explain it (TextCursor::explainByLabel).
template <typename Items>
bool afterLabel(TextCursor& in, const std::string& before, const char* example, Items items) {
  if (items()) return true;
  in.explainByLabel(before.c_str(), example, false);
  return false;
}

bool readFaceItems(TextCursor& in, std::uint64_t index, double factor, ShipFace& face,
                   ShipPlaces* places) {
  const char* g = "face";
  // Noted before the read, so a face that fails in its items has its place here too, while one
  // that fails at its label has none.
  if (places != nullptr) places->vertexCounts.push_back(in.nextItemOffset());
  if (!in.integer(face.vertexCount, item(g, index, "vertex count")) ||
      !readColour(in, item(g, index, "red"), face.red, places) ||
      !readColour(in, item(g, index, "green"), face.green, places) ||
      !readColour(in, item(g, index, "blue"), face.blue, places)) {
    return false;
  }
  for (int i = 0; i < 3; ++i) {
    if (!in.number(face.normal[i], item(g, index, kNormalFields[i]))) return false;
  }
  double* rows[3] = {face.xs, face.ys, face.zs};
  const char* const* names[3] = {kVertexX, kVertexY, kVertexZ};
  // The file gives four x, then four y, then four z, whatever the vertex count says, so a triangle
  // carries a fourth vertex as well. With the count, three colours and normal before them, a face
  // comes to 19 numbers.
  for (int row = 0; row < 3; ++row) {
    for (int i = 0; i < 4; ++i) {
      if (!in.number(rows[row][i], item(g, index, names[row][i]))) return false;
      rows[row][i] = rows[row][i] * factor;
    }
  }
  return true;
}

bool readFace(TextCursor& in, std::uint64_t index, double factor, ShipFace& face,
              ShipPlaces* places) {
  if (!in.label(item("face", index, "label"))) return false;
  return afterLabel(in, "face " + std::to_string(index), "canopy",
                    [&] { return readFaceItems(in, index, factor, face, places); });
}

bool readConeItems(TextCursor& in, const char* group, double factor, FlameCone& cone,
                   ShipPlaces* places) {
  if (!readColour(in, item(group, "red"), cone.red, places) ||
      !readColour(in, item(group, "green"), cone.green, places) ||
      !readColour(in, item(group, "blue"), cone.blue, places)) {
    return false;
  }
  // This is the file's order, with the anchor last though FlameCone declares it before the radii.
  // The two arrays must stay in step, or a message names the wrong item.
  double* values[5] = {&cone.baseRadius, &cone.topRadius, &cone.length, &cone.anchorX,
                       &cone.anchorY};
  const char* fields[5] = {"base radius", "top radius", "length", "anchor x", "anchor y"};
  for (int i = 0; i < 5; ++i) {
    if (!in.number(*values[i], item(group, fields[i]))) return false;
    *values[i] = *values[i] * factor;
  }
  return true;
}

// `group` is "main cone" or "side cone"; `example` a label word for it.
bool readCone(TextCursor& in, const char* group, const char* example, double factor,
              FlameCone& cone, ShipPlaces* places) {
  if (!in.label(item(group, "label"))) return false;
  return afterLabel(in, std::string("the ") + group, example,
                    [&] { return readConeItems(in, group, factor, cone, places); });
}

}  // namespace

std::string levelFileName(std::int32_t levelNumber) {
  return "level" + std::to_string(levelNumber) + ".level";
}

bool levelNumberOfFile(std::string_view name, std::int32_t& n) {
  constexpr std::string_view prefix = "level", suffix = ".level";
  // The <= asks for at least one character between the two parts: "level.level" has both prefix
  // and suffix but is just 5 + 6 = 11 characters long, and is turned away.
  if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
      !name.ends_with(suffix))
    return false;
  const char* first = name.data() + prefix.size();
  const char* last = name.data() + name.size() - suffix.size();
  std::int32_t value = 0;
  const auto [ptr, ec] = std::from_chars(first, last, value);
  // from_chars takes a minus but no plus and reports overflow in ec; a ptr short of last means
  // junk after the digits. Rebuilding the name catches the rest: "level007.level" gives 7, whose
  // name is "level7.level".
  if (ec != std::errc() || ptr != last || value == 0 || levelFileName(value) != name) return false;
  n = value;
  return true;
}

LoadResult readLevel(std::string_view fileName, std::string_view text, Level& level,
                     LevelPlaces* places) {
  TextCursor in(fileName, text, "level");
  Level read;
  if (!in.number(read.scale, item("level scale"))) return failed(in, places);
  if (places != nullptr) places->scale = in.itemOffset();
  // Every coordinate is divided by this number. A negative scale passes, and -0 is refused just as
  // 0 is.
  if (read.scale == 0) {
    in.failItem("a number other than 0", item("level scale"));
    return failed(in, places);
  }

  if (!in.number(read.startX, item("start x"))) return failed(in, places);
  // This has to come before start y is read, since itemOffset speaks of the item read last.
  if (places != nullptr) places->start = in.itemOffset();
  if (!in.number(read.startY, item("start y"))) return failed(in, places);
  read.startX = read.startX / read.scale;
  read.startY = read.startY / read.scale;

  std::size_t wallCount = 0;
  if (!in.count(wallCount, item("wall count"), minBytes(4))) return failed(in, places);
  if (!makeRoom(in, read.walls, wallCount, "walls")) return failed(in, places);
  if (places != nullptr) {
    places->wallCount = in.itemOffset();
    places->wallsCounted = wallCount;
    places->walls.reserve(wallCount);
  }
  for (std::size_t i = 0; i < wallCount; ++i) {
    // Taken before the read, so the wall that fails is listed too: with a fault in wall 3 of 5,
    // wallsCounted is 5 and walls holds 3 places.
    if (places != nullptr) places->walls.push_back(in.nextItemOffset());
    if (!readWall(in, "wall", i + 1, read.scale, read.walls[i])) return failed(in, places);
  }

  if (!in.label(item("label before the finish gate"))) return failed(in, places);
  if (places != nullptr) {
    places->label = in.itemOffset();
    places->finish = in.nextItemOffset();
  }
  if (!readWall(in, "finish gate", 0, read.scale, read.finish)) {
    in.explainByLabel("the finish gate", "gate", true);
    return failed(in, places);
  }
  level = std::move(read);
  return {LoadStatus::Loaded, {}};
}

// levelScale must not be 0, as it divides the ship's own scale; a level filled by readLevel meets
// this. With a ship scale of 2 and a level scale of 8 the factor is 0.25, so a length of 10 in the
// file becomes 2.5.
LoadResult readShipModel(std::string_view fileName, std::string_view text, double levelScale,
                         ShipModel& ship, ShipPlaces* places) {
  TextCursor in(fileName, text, "ship model");
  ShipModel read;
  double shipScale = 0;
  std::size_t faceCount = 0;
  if (!in.number(shipScale, item("ship scale"))) return failed(in, places);
  if (places != nullptr) places->scale = in.itemOffset();
  if (!in.count(faceCount, item("face count"), minBytes(19))) return failed(in, places);
  if (places != nullptr) places->faceCount = in.itemOffset();
  if (!makeRoom(in, read.faces, faceCount, "faces")) return failed(in, places);
  // One division per load; every ship length is multiplied by it.
  const double factor = shipScale / levelScale;

  for (std::size_t i = 0; i < faceCount; ++i) {
    if (!readFace(in, i + 1, factor, read.faces[i], places)) return failed(in, places);
  }
  if (!readCone(in, "main cone", "main_flame", factor, read.mainFlame, places) ||
      !readCone(in, "side cone", "side_flame", factor, read.sideFlame, places)) {
    return failed(in, places);
  }

  std::size_t hullCount = 0;
  if (!in.label(item("label before the hull points"))) return failed(in, places);
  // The label stands before the count and the points alike, so a failure in either one calls
  // explainByLabel.
  if (!in.count(hullCount, item("hull point count"), minBytes(2))) {
    in.explainByLabel("the hull points", "hull_points", false);
    return failed(in, places);
  }
  if (places != nullptr) {
    places->hullCount = in.itemOffset();
    places->hullPointsCounted = hullCount;
  }
  if (!makeRoom(in, read.hullPoints, hullCount, "hull points")) return failed(in, places);
  for (std::size_t i = 0; i < hullCount; ++i) {
    HullPoint& point = read.hullPoints[i];
    if (!in.number(point.distance, item("hull point", i + 1, "distance")) ||
        !in.number(point.bearing, item("hull point", i + 1, "bearing"))) {
      in.explainByLabel("the hull points", "hull_points", false);
      return failed(in, places);
    }
    // Only the distance is a length; the bearing is in degrees and stays as read.
    point.distance = point.distance * factor;
  }
  ship = std::move(read);
  return {LoadStatus::Loaded, {}};
}
