#include "sim/game_session.h"

#include <cmath>
#include <utility>

#include "sim/collision.h"
#include "sim/load_level.h"

void resetShip(GameSession& session) {
  session.state.x = session.level.startX;
  session.state.y = session.level.startY;
  session.controls.thrust = 0;
  session.controls.turn = 0;
  session.state.angle = 0;
  session.state.vx = 0;
  session.state.vy = 0;
  session.state.spin = 0;
}

std::int32_t nextLevelNumber(std::int32_t levelNumber) {
  // Unsigned arithmetic wraps by definition; the conversion back is modular.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(levelNumber) + 1u);
}

void moveShip(ShipState& s, const ShipControls& controls, std::int32_t dtMs) {
  const double t = static_cast<double>(dtMs);
  const double a = t * controls.thrust;
  // Without thrust, cos and sin of a finite heading times a zero add a zero,
  // which leaves a velocity that is finite and not zero bit for bit as it
  // is: the two calls are saved, not a step of the sum.
  const bool unchanged = a == 0 && std::isfinite(s.angle) && std::isfinite(s.vx) &&
                         std::isfinite(s.vy) && s.vx != 0 && s.vy != 0;
  if (!unchanged) {
    // Thrust acts along the heading the ship had before this step's turn.
    const double theta = ((s.angle + 90) / 180) * kPi;
    s.vx = s.vx + std::cos(theta) * a;
    s.vy = s.vy + std::sin(theta) * a;
  }
  s.spin = s.spin + controls.turn * t;
  // Semi-implicit Euler: the position moves with the velocity just updated.
  s.x = s.x + t * s.vx;
  s.y = s.y + t * s.vy;
  s.angle = s.angle + t * s.spin;
}

StepResult stepFlight(GameSession& session, std::int32_t dtMs) {
  moveShip(session.state, session.controls, dtMs);

  StepResult result;
  // Both rules look at the same probe points unless the wall rule moves the
  // ship; then the finish rule finds them again at the start.
  const PoseProbes moved(session);
  const bool touched = hitsWall(session, moved);
  if (touched) {
    resetShip(session);
    result.touchedWall = true;
  }

  // Applied to whatever pose the wall rule left, the start pose included.
  if (touched ? crossesFinish(session) : crossesFinish(session, moved)) {
    // The number stays raised when the load fails: it names the level that
    // could not be read, and the program ends at once anyway.
    session.levelNumber = nextLevelNumber(session.levelNumber);
    LoadResult loaded = loadLevel(session);
    switch (loaded.status) {
      case LoadStatus::Loaded:
        resetShip(session);
        break;
      case LoadStatus::LevelMissing:
        result.outcome = StepOutcome::Finished;
        break;
      case LoadStatus::Failed:
        result.outcome = StepOutcome::LoadFailed;
        result.message = std::move(loaded.message);
        break;
    }
  }
  return result;
}
