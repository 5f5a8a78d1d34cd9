#include "tools/flight_path.h"

#include <cstdint>
#include <utility>

#include "sim/controls.h"
#include "sim/game_session.h"

namespace {

// Presses and releases the game's keys to go from `held` to `wanted`;
// releases first, so that a switch from one spin to the other keeps the new one.
void changeKeys(GameSession& session, const FlightKeys& held, const FlightKeys& wanted) {
  static constexpr std::pair<bool FlightKeys::*, std::uint32_t> kKeys[] = {
      {&FlightKeys::up, kKeyUp}, {&FlightKeys::left, kKeyLeft}, {&FlightKeys::right, kKeyRight}};
  for (const auto& [key, code] : kKeys) {
    if (held.*key && !(wanted.*key)) onKeyUp(session, code);
  }
  for (const auto& [key, code] : kKeys) {
    if (!(held.*key) && wanted.*key) onKeyDown(session, code);
  }
}

bool samePlace(const ShipState& a, const ShipState& b) {
  return a.x == b.x && a.y == b.y && a.vx == b.vx && a.vy == b.vy && a.angle == b.angle &&
         a.spin == b.spin;
}

}  // namespace

std::vector<PathStrip> flightPath(const GameSession& start, const Flight& flight) {
  GameSession session = start;
  const std::int32_t levelNumber = session.levelNumber;
  std::vector<PathStrip> strips{{{session.state.x, session.state.y}}};
  FlightKeys held;
  std::size_t next = 0;
  for (std::int64_t t = 0; t < flight.endMs; t += kFlightStepMs) {
    for (; next < flight.entries.size() && flight.entries[next].ms <= t; ++next) {
      changeKeys(session, held, flight.entries[next].keys);
      held = flight.entries[next].keys;
    }
    // Where the step's motion alone takes the ship; the step itself may then
    // put it back at the start (a wall) or move on to the next level (the gate).
    ShipState moved = session.state;
    moveShip(moved, session.controls, kFlightStepMs);
    const StepResult step = stepFlight(session, kFlightStepMs);
    strips.back().push_back({moved.x, moved.y});
    if (step.outcome != StepOutcome::Flying || session.levelNumber != levelNumber) break;
    if (!samePlace(session.state, moved)) strips.push_back({{session.state.x, session.state.y}});
  }
  return strips;
}
