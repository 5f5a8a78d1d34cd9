// The OpenGL drawing target of the game window: set up at window creation,
// one frame per paint, released when the window goes.
#pragma once

#include <string>

#include "platform/platform.h"

struct GameSession;

// Asks for the game's double-buffered RGBA format with a depth buffer on dc.
bool setGamePixelFormat(HDC dc);

// Device context, pixel format, rendering context and the fixed GL state.
// Answers "" when all of it is in place, or else what could not be set up.
std::string initGl(HWND window);

// Clears, places the light, multiplies projection and camera onto the
// model-view matrix, draws the level and the ship and swaps the buffers.
void renderFrame(const GameSession& session);

// Unbinds the rendering context and gives the device context back.
void releaseGl(HWND window);
