#include "sim/controls.h"

namespace {

constexpr double kCameraStep = 5;

}  // namespace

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
  CameraAngles& c = session.camera;
  switch (ch) {
    case 'a':
      c.aboutX = c.aboutX + kCameraStep;
      break;
    case 'z':
      c.aboutX = c.aboutX - kCameraStep;
      break;
    case 's':
      c.aboutY = c.aboutY + kCameraStep;
      break;
    case 'x':
      c.aboutY = c.aboutY - kCameraStep;
      break;
    case 'd':
      c.aboutZ = c.aboutZ + kCameraStep;
      break;
    case 'c':
      c.aboutZ = c.aboutZ - kCameraStep;
      break;
    default:
      break;
  }
}
