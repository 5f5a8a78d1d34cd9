// The level and ship model readers: layouts that read the same, the scales,
// colours, counts and labels, every malformed file with its one-line message,
// and loadLevel's all-or-nothing replacement of the session's content.
#include "content/level_files.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "sim/game_session.h"
#include "sim/load_level.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/text_file.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Names resolve against the GLIDRAX_FIXTURES folder, while writeFile below takes names relative to
// the current folder. That is how a LoadLevel test can copy a fixture into its scratch folder.
std::string fixture(const std::string& name) { return readText(fs::path(GLIDRAX_FIXTURES) / name); }

void writeFile(const std::string& name, const std::string& text) {
  // Binary mode keeps line ends and control characters as given on platforms whose text mode would
  // translate them. The stream closes at the end of the function, so the bytes are on disk before
  // a loadLevel call that follows.
  std::ofstream out(name, std::ios::binary);
  out << text;
}

// Records written out exactly (doubles in hex), so that a mismatch shows
// where and a difference in the last bit counts.
std::string hex(double v) {
  std::ostringstream out;
  // The text also tells the zeros apart: -0.0 prints with its sign, whereas -0.0 == 0.0 is true.
  // Comparing these strings is therefore stricter than comparing the doubles.
  out << std::hexfloat << v;
  return out.str();
}

std::ostream& operator<<(std::ostream& out, const Wall& w) {
  // The hexfloat flag stays set on the stream, so doubles written after a wall come out in hex as
  // well.
  return out << std::hexfloat << "(" << w.x1 << " " << w.y1 << " " << w.x2 << " " << w.y2 << ")";
}

std::ostream& rgb(std::ostream& out, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // A std::uint8_t streams as a character, so each channel is widened to int to print as a number.
  return out << "rgb " << int{r} << " " << int{g} << " " << int{b};
}

std::ostream& operator<<(std::ostream& out, const FlameCone& c) {
  rgb(out, c.red, c.green, c.blue);
  return out << std::hexfloat << " anchor " << c.anchorX << " " << c.anchorY << " radii "
             << c.baseRadius << " " << c.topRadius << " length " << c.length;
}

std::string dump(const Wall& w) {
  std::ostringstream out;
  out << w;
  return out.str();
}

std::string dump(const FlameCone& c) {
  std::ostringstream out;
  out << c;
  return out.str();
}

std::string dump(const Level& level) {
  std::ostringstream out;
  // The scale is printed beside coordinates that are already divided by it, so a reader that
  // converts correctly but stores the wrong scale still gives a different text.
  out << std::hexfloat << "scale " << level.scale << " start " << level.startX << " "
      << level.startY << " walls";
  for (const Wall& w : level.walls) out << " " << w;
  out << " finish " << level.finish;
  return out.str();
}

std::string dump(const ShipModel& ship) {
  std::ostringstream out;
  out << std::hexfloat;
  for (const ShipFace& f : ship.faces) {
    out << "face " << f.vertexCount << " ";
    rgb(out, f.red, f.green, f.blue);
    // Four values are printed per row whatever vertexCount says, so the fourth slot of a triangle
    // is compared too.
    for (const double* row : {f.xs, f.ys, f.zs}) {
      for (int i = 0; i < 4; ++i) out << " " << row[i];
    }
    out << " normal " << f.normal[0] << " " << f.normal[1] << " " << f.normal[2] << "\n";
  }
  out << "main " << ship.mainFlame << "\nside " << ship.sideFlame << "\nhull";
  for (const HullPoint& p : ship.hullPoints) out << " " << p.distance << "@" << p.bearing;
  return out.str();
}

// One text for the whole session lets a single comparison show that a failed load changed nothing.
// A field added to GameSession has to be added here as well, or the before-and-after checks of
// LoadLevel will not notice a change to it.
std::string dump(const GameSession& s) {
  std::ostringstream out;
  // The inner dumps build their text on streams of their own, so hexfloat has to be set on this
  // one before the state is written.
  out << "level " << s.levelNumber << "\n"
      << dump(s.level) << "\n"
      << dump(s.ship) << std::hexfloat << "\nstate " << s.state.x << " " << s.state.y << " "
      << s.state.vx << " " << s.state.vy << " " << s.state.angle << " " << s.state.spin
      << "\ncontrols " << s.controls.thrust << " " << s.controls.turn << "\ncamera "
      << s.camera.aboutX << " " << s.camera.aboutY << " " << s.camera.aboutZ;
  return out.str();
}

// What the layout fixtures hold: a level of scale 3 and a ship of scale 0.7.
// Every value is divided by the scale (not multiplied by its reciprocal:
// 5/3 and 7/3 differ from those products in the last bit).
Level fixtureLevel() {
  Level l;
  l.scale = 3;
  l.startX = 5 / 3.0;
  l.startY = 7 / 3.0;
  // Each value is spelled as the number in the fixture over 3.0, so the expected result is rounded
  // once, just as in a single division by the scale. Decimals typed out here would not be sure to
  // match in the last bit.
  l.walls = {{5 / 3.0, -7 / 3.0, 1.1 / 3.0, 13 / 3.0}, {-15 / 3.0, 2 / 3.0, 0.5 / 3.0, 7 / 3.0}};
  l.finish = {0 / 3.0, 1 / 3.0, 2 / 3.0, 3 / 3.0};
  return l;
}

// Ship lengths are multiplied by one factor, ship scale / level scale (5 *
// f and 5 * 0.7 / 3 differ in the last bit); normals and bearings stay.
ShipModel fixtureShip(double levelScale) {
  const double f = 0.7 / levelScale;
  ShipModel s;
  ShipFace nose;
  // The nose is the triangle of the pair. Its zs are not assigned, so the comparison relies on the
  // values a new ShipFace starts with.
  nose.vertexCount = 3;
  nose.red = 0;  // 256, 300 and -1 keep their low 8 bits
  // The fixture's 300 is 256 + 44, which leaves 44; 256 leaves 0 and -1 leaves 255.
  nose.green = 44;
  nose.blue = 255;
  const double noseNormal[3] = {0, 0, 1};
  // A fourth value is expected although vertexCount is 3: the rows of a face hold four values for
  // triangles too, and the reader keeps the unused one, scaled like the rest.
  const double noseXs[4] = {1 * f, 2 * f, 3 * f, 4 * f};
  const double noseYs[4] = {5 * f, 6 * f, 7 * f, 8 * f};
  std::copy(noseNormal, noseNormal + 3, nose.normal);
  std::copy(noseXs, noseXs + 4, nose.xs);
  std::copy(noseYs, noseYs + 4, nose.ys);
  ShipFace tail;
  tail.vertexCount = 4;
  tail.red = 10;
  tail.green = 20;
  tail.blue = 30;
  const double tailNormal[3] = {0.6, -0.8, 0};
  const double tailXs[4] = {-1 * f, -2 * f, -3 * f, -4 * f};
  const double tailYs[4] = {1.1 * f, 2.7 * f, 0.7 * f, 5 * f};
  const double tailZs[4] = {3.3 * f, 0, 0, 0};
  std::copy(tailNormal, tailNormal + 3, tail.normal);
  std::copy(tailXs, tailXs + 4, tail.xs);
  std::copy(tailYs, tailYs + 4, tail.ys);
  std::copy(tailZs, tailZs + 4, tail.zs);
  s.faces = {nose, tail};
  // The initialiser has the anchor before the two radii and the length, whereas the model text has
  // the row of three sizes first and the anchor row after it, as in kShip: "0.2 0.1 1.5", then "0
  // -3". Copying a row straight across would swap them.
  s.mainFlame = {255, 128, 0, 0 * f, -3 * f, 0.2 * f, 0.1 * f, 1.5 * f};
  s.sideFlame = {200, 200, 255, 0.5 * f, -1 * f, 0.1 * f, 0.05 * f, 0.5 * f};
  s.hullPoints = {{2 * f, 90}, {5 * f, -45}};
  return s;
}

// Each name stands for two fixtures, one ending in .level and one in .model, because both layout
// tests below walk the same list. A new layout needs both.
const char* const kLayouts[] = {
    "layout_tabled",       "layout_one_line",        "layout_item_per_line",       "layout_crlf",
    "layout_ctrlz_at_end", "layout_ctrlz_then_text", "layout_text_after_last_row",
};

TEST(LevelFiles, EveryLayoutOfTheLevelReadsTheSame) {
  for (const char* layout : kLayouts) {
    SCOPED_TRACE(layout);
    Level level;
    const LoadResult r = readLevel("level1.level", fixture(layout + ".level"s), level);
    // ASSERT leaves the test at the first layout that fails, since there would be no loaded level
    // to compare. The trace above names that layout.
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_TRUE(r.message.empty());
    EXPECT_EQ(dump(level), dump(fixtureLevel()));
  }
}

TEST(LevelFiles, EveryLayoutOfTheShipReadsTheSame) {
  for (const char* layout : kLayouts) {
    SCOPED_TRACE(layout);
    ShipModel ship;
    // The 3 is the level scale, passed by hand because no level is read here. It has to match the
    // argument of fixtureShip below.
    const LoadResult r = readShipModel("ship.model", fixture(layout + ".model"s), 3, ship);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(dump(ship), dump(fixtureShip(3)));
  }
}

TEST(LevelFiles, ScalesConvertLevelAndShipIntoWorldUnits) {
  Level level;
  ASSERT_TRUE(readLevel("level1.level", "4\n2 -2\n1\n2 2 -2 2\ngate\n2 0 2 8\n", level).ok());
  // With scale 4 the values divide exactly in binary: 2 / 4 = 0.5, -2 / 4 = -0.5 and 8 / 4 = 2.
  EXPECT_EQ(dump(level), dump(Level{4, 0.5, -0.5, {{0.5, 0.5, -0.5, 0.5}}, {0.5, 0, 0.5, 2}}));

  // Nearly every length is 1, so a scaled field shows the factor itself: ship scale 2 over level
  // scale 4 gives 0.5. The normal is deliberately not of length 1, so that normalising it would
  // show.
  const std::string shipText =
      "2\n1\nf\n4 1 2 3\n0.6 0.8 2\n1 1 1 1\n1 1 1 1\n1 1 1 1\n"
      "m\n1 1 1\n1 1 1\n1 1\ns\n1 1 1\n1 1 1\n1 1\nh\n1\n1 90\n";
  ShipModel ship;
  ASSERT_TRUE(readShipModel("ship.model", shipText, level.scale, ship).ok());
  ASSERT_EQ(ship.faces.size(), 1u);
  EXPECT_EQ(ship.faces[0].xs[3], 0.5);
  EXPECT_EQ(ship.faces[0].zs[0], 0.5);
  EXPECT_EQ(ship.mainFlame.length, 0.5);
  EXPECT_EQ(ship.sideFlame.anchorY, 0.5);
  ASSERT_EQ(ship.hullPoints.size(), 1u);
  EXPECT_EQ(ship.hullPoints[0].distance, 0.5);
  // Normals and bearings are the same whatever the scales.
  EXPECT_EQ(ship.faces[0].normal[0], 0.6);
  // A third component of 2 comes back as 2, so the reader neither scales normals nor brings them
  // to unit length.
  EXPECT_EQ(ship.faces[0].normal[2], 2);
  EXPECT_EQ(ship.hullPoints[0].bearing, 90);

  // A level of half the scale doubles the ship in world units.
  ASSERT_TRUE(readShipModel("ship.model", shipText, 2, ship).ok());
  // The factor is now 2 / 2 = 1. The same ShipModel is read into twice, so this also shows that
  // the faces are replaced: had the new face been appended, faces[0] would still hold 0.5.
  EXPECT_EQ(ship.faces[0].xs[0], 1);
  EXPECT_EQ(ship.hullPoints[0].distance, 1);
  EXPECT_EQ(ship.hullPoints[0].bearing, 90);
}

// Files that load, and what in them matters.
TEST(LevelFiles, CountsOfZeroAndLabelsOfAnyText) {
  // In the first text the words are scale 1, start 0 0, wall count 0, label 12345 and gate 1 2 3
  // 4. A number in the label's place is accepted because four numbers still follow it. In the
  // malformed table a missing label leaves the gate one number short, and there the number is
  // reported.
  Level level;
  // No walls: the label follows the count; a label that looks like a number
  // is a label.
  ASSERT_TRUE(readLevel("level1.level", "1 0 0 0 12345 1 2 3 4", level).ok());
  EXPECT_TRUE(level.walls.empty());
  EXPECT_EQ(dump(level.finish), dump(Wall{1, 2, 3, 4}));

  // A label word far longer than any buffer is skipped whole.
  const std::string longLabel(5000, 'L');
  ASSERT_TRUE(readLevel("level1.level", "1 0 0 1 1 1 2 2 " + longLabel + " 5 6 7 8", level).ok());
  ASSERT_EQ(level.walls.size(), 1u);
  EXPECT_EQ(dump(level.finish), dump(Wall{5, 6, 7, 8}));

  // No faces: the main cone's label follows the count; no hull points:
  // nothing more is read.
  ShipModel ship;
  // The text splits into scale 1, face count 0, label -7, then colours 1 2 3, sizes .1 .2 .3 and
  // anchor 4 5. The side cone follows under the label s in the same order, and 99 is the hull
  // label before the count 0. The words after that count would be errors if they were read.
  const LoadResult r = readShipModel(
      "ship.model", "1 0 -7 1 2 3 .1 .2 .3 4 5 s 4 5 6 1 2 3 4 5 99 0 this is not read", 1, ship);
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_TRUE(ship.faces.empty());
  EXPECT_TRUE(ship.hullPoints.empty());
  EXPECT_EQ(dump(ship.mainFlame), dump(FlameCone{1, 2, 3, 4, 5, .1, .2, .3}));
  EXPECT_EQ(dump(ship.sideFlame), dump(FlameCone{4, 5, 6, 4, 5, 1, 2, 3}));
}

TEST(LevelFiles, NumbersAtTheEdgesOfTheirRanges) {
  ShipModel ship;
  // Colours: -2147483648 and 2147483647 are integers; "+5" has its sign.
  const LoadResult r = readShipModel(
      "ship.model",
      "1 1 f 3 -2147483648 2147483647 +5 0 0 1 1e-400 -1e-400 4.9e-324 0 0 0 0 0 0 0 0 0 "
      "m 0 0 0 0 0 0 0 0 s 0 0 0 0 0 0 0 0 h 0",
      1, ship);
  ASSERT_TRUE(r.ok()) << r.message;
  // at() throws on an empty list, which fails the test, where operator[] would be undefined
  // behaviour.
  const ShipFace& face = ship.faces.at(0);
  // The colours keep their low 8 bits: those of -2147483648 are all clear, giving 0, and those of
  // 2147483647 are all set, giving 255.
  EXPECT_EQ(face.red, 0);
  EXPECT_EQ(face.green, 255);
  EXPECT_EQ(face.blue, 5);
  // Underflow keeps strtod's value: a signed zero or a subnormal.
  EXPECT_EQ(hex(face.xs[0]), hex(0.0));
  EXPECT_EQ(hex(face.xs[1]), hex(-0.0));
  EXPECT_EQ(hex(face.xs[2]), hex(4.9e-324));
}

// One row of the tables of malformed files. fileName is not opened; it is handed to the reader and
// comes back at the front of the message. The text is a std::string so that it can hold zero
// bytes.
struct BadFile {
  const char* what;
  std::string fileName;
  std::string text;
  std::string message;
};

// The line numbers in the expected messages are counted in this text, so adding or removing a line
// here shifts the messages in kBadLevels. It must also stay above that table: objects of one
// source file are initialised in order, and the table is built from copies of it.
const std::string kLevel =  // a good level; line numbers on the left
    "1\n"                   // 1
    "0 0\n"                 // 2
    "4\n"                   // 3
    "0 0 1 0\n"             // 4
    "1 0 1 1\n"             // 5
    "1 1 0 1\n"             // 6
    "0 1 0 0\n"             // 7
    "gate\n"                // 8
    "2 2 3 3\n";            // 9

const std::string kShip =  // a good ship model
    "1\n"                  // 1
    "1\n"                  // 2
    "body\n"               // 3
    "4 10 20 30\n"         // 4
    "0 0 1\n"              // 5
    "0 1 1 0\n"            // 6
    "0 0 1 1\n"            // 7
    "0 0 0 0\n"            // 8
    "main\n"               // 9
    "255 128 0\n"          // 10
    "0.2 0.1 1.5\n"        // 11
    "0 -3\n"               // 12
    "side\n"               // 13
    "200 200 255\n"        // 14
    "0.1 0.05 0.5\n"       // 15
    "0.5 -1\n"             // 16
    "hull\n"               // 17
    "2\n"                  // 18
    "2 90\n"               // 19
    "5 -45\n";             // 20

// kLevel or kShip with one piece of text replaced.
std::string with(const std::string& base, const std::string& from, const std::string& to) {
  // Just the first match is replaced, which is why many patterns carry a neighbouring line:
  // "\n4\n" can match nothing but the wall count, and "0 0\n4" picks the start row.
  std::string text = base;
  const std::size_t at = text.find(from);
  // A pattern that is not found is reported here, and the replace below then throws
  // std::out_of_range for npos. A mistyped row therefore cannot pass off the unchanged good text
  // as a malformed one.
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

const BadFile kBadLevels[] = {
    {"a word where a number is due", "level3.level", with(kLevel, "0 1 0 0", "0 1 0 abc"),
     R"(level3.level:7:7: expected a number (wall 4, y2), found "abc")"},
    {"zero bytes", "level1.level", "",
     "level1.level:1:1: expected a number (level scale), found end of file"},
    {"only whitespace", "level1.level", "\n \t\r\n\n",
     "level1.level:1:1: expected a number (level scale), found end of file"},
    {"binary noise", "level1.level", "\x7f\x01\xfe\xff\x00\x10 12"s,
     R"(level1.level:1:1: expected a number (level scale), found "\x7f\x01\xfe\xff\x00\x10")"},
    {"an item missing shifts the rest", "level1.level", with(kLevel, "1 1 0 1", "1 1 0"),
     R"(level1.level:8:1: expected a number (wall 4, y2), found "gate")"},
    // The reader names the label where a label explains the fault.
    {"the label missing: its number becomes the label", "level1.level", with(kLevel, "gate\n", ""),
     R"(level1.level:8:1: the label (a word such as gate) is missing before the finish gate: "2", a number, stands in its place)"},
    {"a label of two words", "level1.level", with(kLevel, "gate\n", "finish gate\n"),
     R"(level1.level:8:1: the label before the finish gate is one word, found two: "finish gate")"},
    {"a comment after a row takes the label's place", "level1.level",
     with(kLevel, "0 1 0 0\ngate", "0 1 0 0 # back to the start\ngate"),
     R"(level1.level:7:9: comments are not part of the level format: "# back" stands where the label before the finish gate belongs)"},
    {"a comment after a number", "level1.level", with(kLevel, "0 0\n", "0 # start\n"),
     R"(level1.level:2:3: expected a number (start y), found "#": comments are not part of the level format)"},
    // A wall count one too low also makes a number the label: the reader
    // then meets the real label in the gate, and names that.
    {"a wall count one too low", "level1.level", with(kLevel, "\n4\n", "\n3\n"),
     R"(level1.level:8:1: expected a number (finish gate, y2), found "gate")"},
    {"a count far beyond the walls behind it", "level1.level",
     with(kLevel, "\n4\n", "\n2000000000\n"),
     R"(level1.level:3:1: expected a count that the rest of the file can hold (wall count), found "2000000000")"},
    {"a count one beyond the walls", "level1.level", with(kLevel, "\n4\n", "\n5\n"),
     R"(level1.level:8:1: expected a number (wall 5, x1), found "gate")"},
    {"a negative count", "level1.level", with(kLevel, "\n4\n", "\n-1\n"),
     R"(level1.level:3:1: expected a count of 0 or more (wall count), found "-1")"},
    {"a count beyond 32 bits", "level1.level", with(kLevel, "\n4\n", "\n99999999999999999999\n"),
     R"(level1.level:3:1: number out of range (wall count), found "99999999999999999999")"},
    {"a count that is not an integer", "level1.level", with(kLevel, "\n4\n", "\n4.0\n"),
     R"(level1.level:3:1: expected an integer (wall count), found "4.0")"},
    {"a level scale of 0", "level1.level", with(kLevel, "1\n0 0", "0\n0 0"),
     R"(level1.level:1:1: expected a number other than 0 (level scale), found "0")"},
    {"a level scale of minus 0", "level1.level", with(kLevel, "1\n0 0", "-0.0e7\n0 0"),
     R"(level1.level:1:1: expected a number other than 0 (level scale), found "-0.0e7")"},
    {"overflow to infinity", "level1.level", with(kLevel, "0 0\n4", "1e999 0\n4"),
     R"(level1.level:2:1: number out of range (start x), found "1e999")"},
    {"negative overflow", "level1.level", with(kLevel, "0 0\n4", "0 -2e308\n4"),
     R"(level1.level:2:3: number out of range (start y), found "-2e308")"},
    {"hexadecimal", "level1.level", with(kLevel, "0 0 1 0", "0x10 0 1 0"),
     R"(level1.level:4:1: expected a number (wall 1, x1), found "0x10")"},
    {"infinity", "level1.level", with(kLevel, "2 2 3 3", "inf 2 3 3"),
     R"(level1.level:9:1: expected a number (finish gate, x1), found "inf")"},
    {"not a number", "level1.level", with(kLevel, "2 2 3 3", "2 nan 3 3"),
     R"(level1.level:9:3: expected a number (finish gate, y1), found "nan")"},
    {"two signs", "level1.level", with(kLevel, "2 2 3 3", "2 2 +-3 3"),
     R"(level1.level:9:5: expected a number (finish gate, x2), found "+-3")"},
    {"two plus signs", "level1.level", with(kLevel, "2 2 3 3", "2 2 3 ++3"),
     R"(level1.level:9:7: expected a number (finish gate, y2), found "++3")"},
    {"an exponent without digits", "level1.level", with(kLevel, "1 0 1 1", "1e 0 1 1"),
     R"(level1.level:5:1: expected a number (wall 2, x1), found "1e")"},
    {"a point alone", "level1.level", with(kLevel, "1 0 1 1", "1 . 1 1"),
     R"(level1.level:5:3: expected a number (wall 2, y1), found ".")"},
    {"two points", "level1.level", with(kLevel, "1 0 1 1", "1 0 1.5.5 1"),
     R"(level1.level:5:5: expected a number (wall 2, x2), found "1.5.5")"},
    {"a Ctrl-Z ends the file", "level1.level", with(kLevel, "2 2 3 3", "2 2\x1a 3 3"),
     "level1.level:9:4: expected a number (finish gate, x2), found end of file"},
    {"the label at the end of the file", "level1.level", "1 0 0 0\n",
     "level1.level:1:8: expected a label word (label before the finish gate), found end of file"},
    {"a long word is shortened", "level1.level", std::string(100, 'x') + "\n",
     R"(level1.level:1:1: expected a number (level scale), found ")" + std::string(40, 'x') +
         R"(...")"},
    {"quotes and backslashes are escaped", "level1.level", "a\"b\\c",
     R"(level1.level:1:1: expected a number (level scale), found "a\"b\\c")"},
};

TEST(LevelFiles, EachMalformedLevelFailsWithItsMessageAndChangesNothing) {
  for (const BadFile& bad : kBadLevels) {
    SCOPED_TRACE(bad.what);
    // The target starts out filled rather than empty, so a reader that stored the values read
    // before the fault would be caught by the last comparison.
    Level level = fixtureLevel();
    const LoadResult r = readLevel(bad.fileName, bad.text, level);
    EXPECT_EQ(r.status, LoadStatus::Failed);
    // The whole message is compared, with its line and column, both counted from 1. End of file is
    // placed just after the last word: "1 0 0 0" is seven characters long, so the missing label is
    // reported at 1:8. A text without any word gives 1:1.
    EXPECT_EQ(r.message, bad.message);
    EXPECT_EQ(dump(level), dump(fixtureLevel()));
  }
}

// Columns and lines refer to kShip, which must stay above this table. A short row borrows from the
// next here too. With "0.2 0.1" the cone takes 0 as its third size and -3 as anchor x, so anchor y
// meets "side" at 13:1. Without the hull label the first 2 becomes the label and the next 2 the
// count; the points are then 90 5 and -45 with no bearing, and the message names the label instead
// of the end of the file.
const BadFile kBadShips[] = {
    {"a colour that is not an integer", "ship.model", with(kShip, "4 10 20 30", "4 10 2.5 30"),
     R"(ship.model:4:6: expected an integer (face 1, green), found "2.5")"},
    {"a colour beyond 32 bits", "ship.model", with(kShip, "4 10 20 30", "4 10 20 4294967296"),
     R"(ship.model:4:9: number out of range (face 1, blue), found "4294967296")"},
    {"a vertex count that is not an integer", "ship.model", with(kShip, "4 10 20 30", "x 1 2 3"),
     R"(ship.model:4:1: expected an integer (face 1, vertex count), found "x")"},
    {"a triangle with three coordinates", "ship.model", with(kShip, "0 0 1 1\n", "0 0 1\n"),
     R"(ship.model:9:1: expected a number (face 1, z of vertex 4), found "main")"},
    {"a word for a normal", "ship.model", with(kShip, "0 0 1\n", "0 up 1\n"),
     R"(ship.model:5:3: expected a number (face 1, normal y), found "up")"},
    {"a cone row short by one", "ship.model", with(kShip, "0.2 0.1 1.5", "0.2 0.1"),
     R"(ship.model:13:1: expected a number (main cone, anchor y), found "side")"},
    {"a side cone colour missing", "ship.model", with(kShip, "200 200 255", "200 200"),
     R"(ship.model:15:1: expected an integer (side cone, blue), found "0.1")"},
    {"a bearing that is a word", "ship.model", with(kShip, "5 -45", "5 abc"),
     R"(ship.model:20:3: expected a number (hull point 2, bearing), found "abc")"},
    {"more hull points than the file holds", "ship.model", with(kShip, "hull\n2\n", "hull\n3\n"),
     "ship.model:20:6: expected a number (hull point 3, distance), found end of file"},
    {"the hull label missing", "ship.model", with(kShip, "hull\n", ""),
     R"(ship.model:17:1: the label (a word such as hull_points) is missing before the hull points: "2", a number, stands in its place)"},
    {"a cone label missing", "ship.model", with(kShip, "side\n", ""),
     R"(ship.model:13:1: the label (a word such as side_flame) is missing before the side cone: "200", a number, stands in its place)"},
    {"a face label of two words", "ship.model", with(kShip, "body\n", "left wing\n"),
     R"(ship.model:3:1: the label before face 1 is one word, found two: "left wing")"},
    {"a face count far beyond the file", "ship.model", with(kShip, "1\nbody", "1000\nbody"),
     R"(ship.model:2:1: expected a count that the rest of the file can hold (face count), found "1000")"},
    {"a negative hull count", "ship.model", with(kShip, "hull\n2\n", "hull\n-2\n"),
     R"(ship.model:18:1: expected a count of 0 or more (hull point count), found "-2")"},
    {"a ship scale of infinity", "ship.model", with(kShip, "1\n1\nbody", "inf\n1\nbody"),
     R"(ship.model:1:1: expected a number (ship scale), found "inf")"},
    {"zero bytes", "ship.model", "",
     "ship.model:1:1: expected a number (ship scale), found end of file"},
    {"the face label missing: its number becomes the label", "ship.model",
     with(kShip, "body\n", ""),
     R"(ship.model:3:1: the label (a word such as canopy) is missing before face 1: "4", a number, stands in its place)"},
};

TEST(LevelFiles, EachMalformedShipFailsWithItsMessageAndChangesNothing) {
  for (const BadFile& bad : kBadShips) {
    SCOPED_TRACE(bad.what);
    ShipModel ship = fixtureShip(3);
    const LoadResult r = readShipModel(bad.fileName, bad.text, 3, ship);
    EXPECT_EQ(r.status, LoadStatus::Failed);
    EXPECT_EQ(r.message, bad.message);
    EXPECT_EQ(dump(ship), dump(fixtureShip(3)));
  }
}

TEST(LevelFiles, AViewWithNoBytesBehindItIsAnEmptyFile) {
  Level level;
  // A default string_view has a null data pointer, unlike the "" of the tables, so the reader has
  // to go by the size before it touches a byte. The message is the same as for zero bytes.
  EXPECT_EQ(readLevel("level1.level", std::string_view{}, level).message,
            "level1.level:1:1: expected a number (level scale), found end of file");
  ShipModel ship;
  EXPECT_EQ(readShipModel("ship.model", std::string_view{}, 1, ship).message,
            "ship.model:1:1: expected a number (ship scale), found end of file");
}

// The tables rest on this: if kLevel or kShip had a fault of its own, a row could fail for that
// reason and not for the one planted in it.
TEST(LevelFiles, TheGoodFilesOfTheTablesLoad) {
  Level level;
  ShipModel ship;
  EXPECT_TRUE(readLevel("level1.level", kLevel, level).ok());
  EXPECT_TRUE(readShipModel("ship.model", kShip, 1, ship).ok());
}

TEST(LevelFiles, FileNameKeepsTheSign) {
  EXPECT_EQ(levelFileName(1), "level1.level");
  EXPECT_EQ(levelFileName(-3), "level-3.level");
  // The lowest 32-bit integer is written as a subtraction because 2147483648 does not fit an int,
  // so negating that literal would not give an int expression.
  EXPECT_EQ(levelFileName(-2147483647 - 1), "level-2147483648.level");
}

// loadLevel reads from the current folder: each test works in a fresh one.
class LoadLevel : public testing::Test {
 protected:
  // A session in play after an earlier load, with every field set.
  static GameSession playing() {
    GameSession s;
    s.levelNumber = 1;
    s.level = fixtureLevel();
    s.ship = fixtureShip(3);
    // The values are unlike those of a ship at rest, and the angle of 725 lies beyond two full
    // turns, so a load that reset the motion or wrapped the heading would show in the dump.
    s.state = {0.25, -0.5, 1e-4, -2e-4, 725, 0.01};
    s.controls = {kThrust, -kTurn};
    s.camera = {5, -10, 15};
    return s;
  }

  // As a member it is made before the test body runs and lasts until the body has ended, so
  // relative names in the body land in the scratch folder.
  ScratchFolder folder_;
};

TEST_F(LoadLevel, ReplacesLevelAndShipAndNothingElse) {
  writeFile("level1.level", fixture("layout_tabled.level"));
  writeFile("ship.model", fixture("layout_crlf.model"));
  GameSession s = playing();
  // Level and ship are emptied first because playing() already holds the expected content;
  // otherwise a load that did nothing would pass.
  s.level = {};
  s.ship = {};
  const LoadResult r = loadLevel(s);
  ASSERT_EQ(r.status, LoadStatus::Loaded) << r.message;
  EXPECT_TRUE(r.message.empty());

  // State, controls and camera are expected exactly as they were before the load. loadLevel does
  // not put the ship at the new start, so a caller that wants this has to do it separately.
  GameSession expected = playing();
  expected.level = fixtureLevel();
  expected.ship = fixtureShip(3);
  EXPECT_EQ(dump(s), dump(expected));
}

TEST_F(LoadLevel, NegativeLevelNumberReadsItsOwnFile) {
  // Scale 2 turns the start 4 6 into 2 3. The count 0 is followed directly by the label g and the
  // gate.
  writeFile("level-3.level", "2 4 6 0 g 0 0 0 0");
  writeFile("ship.model", kShip);
  GameSession s;
  s.levelNumber = -3;
  ASSERT_TRUE(loadLevel(s).ok());
  EXPECT_EQ(s.level.startX, 2);
  EXPECT_EQ(s.level.startY, 3);
}

TEST_F(LoadLevel, MissingLevelIsTheEndWhetherOrNotTheShipExists) {
  GameSession s = playing();
  s.levelNumber = 9;
  const std::string before = dump(s);
  // The order matters: the model written in the second round stays in the folder, so the round
  // without it has to come first.
  for (bool shipThere : {false, true}) {
    SCOPED_TRACE(shipThere);
    if (shipThere) writeFile("ship.model", kShip);
    const LoadResult r = loadLevel(s);
    // A status apart from Failed lets a caller treat a missing next level as the end of the game
    // and anything else as an error. The absent level takes precedence over the absent model.
    EXPECT_EQ(r.status, LoadStatus::LevelMissing);
    EXPECT_EQ(r.message, "level9.level: no such file in " + fs::current_path().string());
    EXPECT_EQ(dump(s), before);
  }
}

TEST_F(LoadLevel, EveryOtherFailureLeavesTheSessionAsItWas) {
  struct Case {
    const char* what;
    std::optional<std::string> levelText;  // none: a folder, or a FIFO, of the level's name
    std::optional<std::string> shipText;   // none: no ship model
    std::string message;
    // Defaulted so that the other rows can leave it out. It counts only when levelText is empty,
    // where it chooses a FIFO over a folder.
    bool fifo = false;
  };
  // The table is built inside the test because the first message contains the current folder,
  // which differs from run to run. In the third row the count of 1 promises a wall, so its x1
  // meets the label g, the ninth character.
  const Case cases[] = {
      {"ship model missing", "1 0 0 0 g 1 1 1 1", std::nullopt,
       "ship.model: no such file in " + fs::current_path().string()},
      {"ship model bad", "1 0 0 0 g 1 1 1 1", with(kShip, "5 -45", "5 abc"),
       R"(ship.model:20:3: expected a number (hull point 2, bearing), found "abc")"},
      {"level bad, ship good", "1 0 0 1 g 1 1 1 1", kShip,
       R"(level2.level:1:9: expected a number (wall 1, x1), found "g")"},
      {"level a folder", std::nullopt, kShip, "level2.level: is a folder, not a regular file"},
#ifndef _WIN32
      // Refused at once: opening a FIFO waits for a writer that never comes.
      {"level a FIFO", std::nullopt, kShip, "level2.level: is a FIFO, not a regular file", true},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // remove_all copes with a file, a folder, a FIFO or nothing at all. Without it the model of
    // one case would still be there in a later one, and mkfifo would fail on a name already taken.
    fs::remove_all("level2.level");
    fs::remove_all("ship.model");
    if (c.levelText) {
      writeFile("level2.level", *c.levelText);
#ifndef _WIN32
    } else if (c.fifo) {
      // On Windows this branch drops out and the chain goes straight to the folder branch, which
      // is why the #ifndef cuts through the if and else.
      ASSERT_EQ(mkfifo("level2.level", 0600), 0);
#endif
    } else {
      fs::create_directory("level2.level");
    }
    if (c.shipText) writeFile("ship.model", *c.shipText);
    // A fresh session per case keeps a change made by one case from hiding in the next. The dump
    // is taken after the level number is set, so what is compared is the effect of loadLevel
    // alone.
    GameSession s = playing();
    s.levelNumber = 2;
    const std::string before = dump(s);
    const LoadResult r = loadLevel(s);
    EXPECT_EQ(r.status, LoadStatus::Failed);
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(dump(s), before);
  }
}

}  // namespace
