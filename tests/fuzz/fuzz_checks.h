// Checks shared by the fuzz targets: bitwise record comparison, the shape of
// a load message, and a failure that libFuzzer reports with its input.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "content/content_records.h"
#include "content/level_files.h"

#define FUZZ_CHECK(cond)                                                            \
  do {                                                                              \
    if (!(cond)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                 \
    }                                                                               \
  } while (0)

// NaN-safe: two doubles are the same when their bits are.
inline bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

inline bool sameWall(const Wall& a, const Wall& b) {
  return sameBits(a.x1, b.x1) && sameBits(a.y1, b.y1) && sameBits(a.x2, b.x2) &&
         sameBits(a.y2, b.y2);
}

inline bool sameLevel(const Level& a, const Level& b) {
  if (!sameBits(a.scale, b.scale) || !sameBits(a.startX, b.startX) ||
      !sameBits(a.startY, b.startY) || !sameWall(a.finish, b.finish) ||
      a.walls.size() != b.walls.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.walls.size(); ++i) {
    if (!sameWall(a.walls[i], b.walls[i])) return false;
  }
  return true;
}

inline bool sameCone(const FlameCone& a, const FlameCone& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue &&
         sameBits(a.anchorX, b.anchorX) && sameBits(a.anchorY, b.anchorY) &&
         sameBits(a.baseRadius, b.baseRadius) && sameBits(a.topRadius, b.topRadius) &&
         sameBits(a.length, b.length);
}

inline bool sameFace(const ShipFace& a, const ShipFace& b) {
  if (a.vertexCount != b.vertexCount || a.red != b.red || a.green != b.green || a.blue != b.blue) {
    return false;
  }
  for (int i = 0; i < 4; ++i) {
    if (!sameBits(a.xs[i], b.xs[i]) || !sameBits(a.ys[i], b.ys[i]) || !sameBits(a.zs[i], b.zs[i])) {
      return false;
    }
  }
  for (int i = 0; i < 3; ++i) {
    if (!sameBits(a.normal[i], b.normal[i])) return false;
  }
  return true;
}

inline bool sameShip(const ShipModel& a, const ShipModel& b) {
  if (!sameCone(a.mainFlame, b.mainFlame) || !sameCone(a.sideFlame, b.sideFlame) ||
      a.faces.size() != b.faces.size() || a.hullPoints.size() != b.hullPoints.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.faces.size(); ++i) {
    if (!sameFace(a.faces[i], b.faces[i])) return false;
  }
  for (std::size_t i = 0; i < a.hullPoints.size(); ++i) {
    if (!sameBits(a.hullPoints[i].distance, b.hullPoints[i].distance) ||
        !sameBits(a.hullPoints[i].bearing, b.hullPoints[i].bearing)) {
      return false;
    }
  }
  return true;
}

// A reader's answer on text that was given whole: empty message on success;
// on failure one line "<file>:<line>: ...", with a line that exists in the text.
inline void checkReadResult(const LoadResult& result, std::string_view fileName,
                            std::string_view text) {
  // A text reader cannot tell that a file is missing.
  FUZZ_CHECK(result.status != LoadStatus::LevelMissing);
  if (result.ok()) {
    FUZZ_CHECK(result.message.empty());
    return;
  }
  std::string_view m = result.message;
  FUZZ_CHECK(m.find_first_of("\n\r") == std::string_view::npos);
  // Clear, not a dump of the file: a quoted fragment at most.
  FUZZ_CHECK(m.size() <= fileName.size() + 300);
  FUZZ_CHECK(m.substr(0, fileName.size()) == fileName);
  m.remove_prefix(fileName.size());
  FUZZ_CHECK(!m.empty() && m.front() == ':');
  m.remove_prefix(1);
  std::uint64_t line = 0;
  std::size_t digits = 0;
  while (digits < m.size() && digits < 12 && m[digits] >= '0' && m[digits] <= '9') {
    line = line * 10 + static_cast<std::uint64_t>(m[digits] - '0');
    ++digits;
  }
  FUZZ_CHECK(digits > 0 && digits < m.size() && m[digits] == ':');
  std::uint64_t lines = 1;
  for (char c : text) lines += c == '\n';
  FUZZ_CHECK(line >= 1 && line <= lines);
}

// The text as a text-mode read sees it: a carriage return before a line
// break dropped, and nothing from the first Ctrl-Z byte on.
inline std::string asTextMode(std::string_view raw) {
  std::string out;
  for (std::size_t i = 0; i < raw.size() && raw[i] != '\x1a'; ++i) {
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    out += raw[i];
  }
  return out;
}
