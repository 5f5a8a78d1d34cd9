// Arbitrary bytes as a ship model file, read for a level scale chosen by the
// first byte. Whatever they hold, the reader answers without fault, a failure
// names the file and a line and leaves the ship as it was, and a success does
// not depend on what the ship held before; angles, normals, counts and
// colours do not depend on the level scale.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/level_files.h"
#include "tests/fuzz/fuzz_checks.h"

namespace {

constexpr std::string_view kName = "ship.model";
// Picked by the first byte: "0" gives 1 and "1" gives 4.
constexpr double kLevelScales[] = {0.5, 1000, 3e-5, 1, 4, 7.25, -2, 1e300, 1e-300};

// A ship as an earlier load could have left it.
ShipModel earlierShip() {
  ShipModel ship;
  ShipFace face;
  face.vertexCount = 4;
  for (int i = 0; i < 4; ++i) {
    face.xs[i] = i + 0.5;
    face.ys[i] = -i - 0.25;
    face.zs[i] = i * 2.0;
  }
  face.normal[0] = 0.6;
  face.normal[2] = 0.8;
  face.red = 1;
  face.green = 2;
  face.blue = 3;
  ship.faces = {face, face};
  ship.mainFlame = {10, 20, 30, 0.1, -0.2, 0.3, 0.05, 1.5};
  ship.sideFlame = {40, 50, 60, -0.4, -0.5, 0.1, 0.02, 0.7};
  ship.hullPoints = {{1, 90}, {0.5, 200}, {0.5, 340}};
  return ship;
}

// What must not change with the level scale: everything but the lengths.
bool sameUnscaled(const ShipModel& a, const ShipModel& b) {
  if (a.faces.size() != b.faces.size() || a.hullPoints.size() != b.hullPoints.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.faces.size(); ++i) {
    const ShipFace& fa = a.faces[i];
    const ShipFace& fb = b.faces[i];
    if (fa.vertexCount != fb.vertexCount || fa.red != fb.red || fa.green != fb.green ||
        fa.blue != fb.blue) {
      return false;
    }
    for (int k = 0; k < 3; ++k) {
      if (!sameBits(fa.normal[k], fb.normal[k])) return false;
    }
  }
  for (std::size_t i = 0; i < a.hullPoints.size(); ++i) {
    if (!sameBits(a.hullPoints[i].bearing, b.hullPoints[i].bearing)) return false;
  }
  const auto sameColour = [](const FlameCone& x, const FlameCone& y) {
    return x.red == y.red && x.green == y.green && x.blue == y.blue;
  };
  return sameColour(a.mainFlame, b.mainFlame) && sameColour(a.sideFlame, b.sideFlame);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const double levelScale = kLevelScales[data[0] % std::size(kLevelScales)];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  const ShipModel before = earlierShip();
  ShipModel ship = before;
  const LoadResult result = readShipModel(kName, text, levelScale, ship);
  checkReadResult(result, kName, text);

  if (!result.ok()) {
    FUZZ_CHECK(sameShip(ship, before));
  } else {
    FUZZ_CHECK(ship.faces.size() + ship.hullPoints.size() <= text.size() / 2);
    ShipModel fresh;
    FUZZ_CHECK(readShipModel(kName, text, levelScale, fresh).ok());
    FUZZ_CHECK(sameShip(fresh, ship));
    ShipModel unscaled;
    FUZZ_CHECK(readShipModel(kName, text, 1, unscaled).ok());
    FUZZ_CHECK(sameUnscaled(unscaled, ship));
  }

  const std::string cooked = asTextMode(text);
  if (cooked.size() != text.size()) {
    ShipModel other = before;
    const LoadResult cookedResult = readShipModel(kName, cooked, levelScale, other);
    FUZZ_CHECK(cookedResult.status == result.status);
    FUZZ_CHECK(sameShip(other, ship));
  }
  return 0;
}
