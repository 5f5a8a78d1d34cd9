// Where a flight timeline takes the ship, flown through the game's own keys
// and flight step.
#pragma once

#include <vector>

#include "pilot/flight_timeline.h"
#include "render/path_overlay.h"

struct GameSession;

// The ship's centre at the start and after every 10 ms flight step of a copy
// of `session` (level loaded, ship at its start), until the flight's end or
// the step that reaches the gate. A wall touch puts the ship back at the
// start: the strip ends where the touch was and a new one begins there.
std::vector<PathStrip> flightPath(const GameSession& session, const Flight& flight);
