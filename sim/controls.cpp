/*
 * Turns key messages into session changes: arrow keys set accelerations that later flight steps
 * apply, while view letters step a camera angle at once.
 */
#include "sim/controls.h"

void onKeyDown(GameSession& session, std::uint32_t key) {
  switch (key) {
    case kKeyLeft:
      session.controls.turn = kTurn;
      break;
    case kKeyUp:
      session.controls.thrust = kThrust;
      break;
    case kKeyRight:
      session.controls.turn = -kTurn;
      break;
    default:
      break;
  }
}

void onKeyUp(GameSession& session, std::uint32_t key) {
  switch (key) {
    case kKeyLeft:
    case kKeyRight:
      // Releasing either arrow stops the turn, even with the other still held, until another arrow
      // key-down arrives.
      session.controls.turn = 0;
      break;
    case kKeyUp:
      session.controls.thrust = 0;
      break;
    case kKeyF2:
      resetShip(session);
      break;
    default:
      break;
  }
}

void onCharKey(GameSession& session, std::uint32_t ch) {
  for (const ViewKey& key : kViewKeys) {
    if (ch == static_cast<std::uint32_t>(key.letter)) {
      double& angle = session.camera.*key.angle;
      angle = angle + key.step;
      return;
    }
  }
}
