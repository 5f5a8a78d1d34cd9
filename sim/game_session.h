// The one record of the running game and the operations that move the ship:
// back to the start, one move, one flight step, and the next level's number.
#pragma once

#include <cstdint>
#include <string>

#include "content/content_records.h"

struct ShipState {
  double x = 0, y = 0;    // world units
  double vx = 0, vy = 0;  // world units per millisecond
  double angle = 0;       // heading in degrees; 0 thrusts along +y; never wrapped
  double spin = 0;        // degrees per millisecond
};

struct ShipControls {
  double thrust = 0;  // world units per square millisecond: 0 or kThrust
  double turn = 0;    // degrees per square millisecond: 0 or +-kTurn
};

struct CameraAngles {
  double aboutX = 0, aboutY = 0, aboutZ = 0;  // degrees, never wrapped
};

struct GameSession {
  std::int32_t levelNumber = 0;
  Level level;
  ShipModel ship;
  ShipState state;
  ShipControls controls;
  CameraAngles camera;
};

inline constexpr double kThrust = 3e-7;
inline constexpr double kTurn = 0.0005;
// Degrees become radians as (degrees / 180) * kPi everywhere in the game;
// the value is a little short of pi on purpose.
inline constexpr double kPi = 3.1415926;

// What a flight step ended with. Anything but Flying means the game cannot
// go on: the caller ends the program (exit code 0 for Finished, -1 otherwise)
// before anything else of the frame runs.
enum class StepOutcome {
  Flying,      // still in play (possibly after a wall touch or a new level)
  Finished,    // the gate of the last level: no file has the next number
  LoadFailed,  // the next level or the ship model exists but cannot be read
};

struct StepResult {
  StepOutcome outcome = StepOutcome::Flying;
  std::string message;  // the load error, for LoadFailed
  // A hull probe touched a wall and the ship went back to the start. The
  // game needs nothing of it; the level tools' pilots learn of a touch here.
  bool touchedWall = false;
};

// Puts the ship at the level's start, at rest, with the controls released.
void resetShip(GameSession& session);

// The motion of one step, without the wall and finish rules.
void moveShip(ShipState& state, const ShipControls& controls, std::int32_t dtMs);

// Advances the flight by dtMs milliseconds, then applies the wall rule and
// the finish rule (which may load the next level).
StepResult stepFlight(GameSession& session, std::int32_t dtMs);

// levelNumber + 1 with two's-complement wrap: 2147483647 is followed by
// -2147483648.
std::int32_t nextLevelNumber(std::int32_t levelNumber);
