// The one game session of the run, shared by the window procedure, the frame
// loop and (through them) the rendering. Zero and empty until the program
// entry writes the first level's number.
#pragma once

#include "sim/game_session.h"

extern GameSession gameSession;
