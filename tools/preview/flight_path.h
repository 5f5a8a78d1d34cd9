// Where a flight timeline takes the ship, flown by the pilot's own replay
// through the game's keys and flight step.
#pragma once

#include <vector>

#include "pilot/flight_timeline.h"
#include "render/path_overlay.h"

struct GameSession;

// The ship's centre at the start and after every flight step of a copy of
// `session` (level loaded, ship at its start), up to the step that ends the
// replay: the gate reached, a wall touched (the line ends where the touch
// was) or the timeline's end line.
PathStrip flightPath(const GameSession& session, const Flight& flight);
