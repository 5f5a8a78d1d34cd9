// A shipped level, picked by the first byte, and the ship model flown with key presses, releases
// and step times decoded from the input. The state stays finite, the controls hold only the values
// the keys give, no pose left after a step touches a wall or the gate unless it is the start pose,
// and the only outcomes are flying on and the end of the last level.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "content/level_files.h"
#include "sim/collision.h"
#include "sim/controls.h"
#include "sim/game_session.h"
#include "sim/load_level.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/support/ship_checks.h"
#include "tests/support/shipped_data_copy.h"

namespace {

// Each shipped level loaded and the ship at its start: startSessions[N - 1].
std::vector<GameSession> startSessions;
std::int32_t lastLevel = 0;

void checkControls(const ShipControls& c) {
  FUZZ_CHECK(c.thrust == 0 || c.thrust == kThrust);
  FUZZ_CHECK(c.turn == 0 || c.turn == kTurn || c.turn == -kTurn);
}

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return pos_ >= size_; }
  std::uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Pressed by ops 0 to 2.
constexpr std::uint32_t kArrows[] = {kKeyLeft, kKeyUp, kKeyRight};
// Released by op 3: the control keys, and three that the controls leave alone.
constexpr std::uint32_t kKeys[] = {kKeyLeft, kKeyUp, kKeyRight, kKeyDown, kKeyF2, 27, 65};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The finish gate loads the next level by its bare name: fly in a scratch
  // copy of the shipped files, kept for the whole run.
  static const ShippedDataCopy data(GLIDRAX_DATA);
  lastLevel = data.lastLevel();
  FUZZ_CHECK(lastLevel >= 1);
  for (std::int32_t n = 1; n <= lastLevel; ++n) {
    GameSession& session = startSessions.emplace_back();
    session.levelNumber = n;
    const LoadResult loaded = loadLevel(session);
    if (!loaded.ok()) std::fprintf(stderr, "%s\n", loaded.message.c_str());
    FUZZ_CHECK(loaded.ok());
    resetShip(session);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  // The first byte picks the level to start in.
  GameSession session = startSessions[in.next() % startSessions.size()];
  while (!in.empty()) {
    const std::uint8_t op = in.next();
    switch (op & 7) {
      case 0:
      case 1:
      case 2:
        onKeyDown(session, kArrows[op & 7]);
        break;
      case 3:
        onKeyUp(session, kKeys[in.next() % std::size(kKeys)]);
        break;
      case 4:
        onCharKey(session, in.next());
        break;
      case 5:
        onKeyDown(session, in.next());
        break;
      default: {
        // Mostly frame-like times; now and then any 32-bit value at all.
        std::int32_t dt = 0;
        if (op == 0xff) {
          std::uint32_t raw = 0;
          for (int i = 0; i < 4; ++i) raw = raw << 8 | in.next();
          std::memcpy(&dt, &raw, sizeof dt);
        } else {
          dt = in.next();
        }
        const StepResult result = stepFlight(session, dt);
        if (result.outcome == StepOutcome::LoadFailed) {
          std::fprintf(stderr, "%s\n", result.message.c_str());
        }
        FUZZ_CHECK(result.outcome != StepOutcome::LoadFailed);
        if (result.outcome == StepOutcome::Finished) {
          FUZZ_CHECK(session.levelNumber == lastLevel + 1);
          return 0;
        }
        FUZZ_CHECK(session.levelNumber >= 1 && session.levelNumber <= lastLevel);
        FUZZ_CHECK(finite(session.state));
        if (hitsWall(session) || crossesFinish(session)) FUZZ_CHECK(atStart(session));
        break;
      }
    }
    checkControls(session.controls);
  }
  return 0;
}
