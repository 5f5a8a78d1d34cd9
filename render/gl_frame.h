// The OpenGL drawing target of the game window: set up at window creation,
// one frame per paint, released when the window goes.
#pragma once

#include "shell/platform/platform.h"

struct GameSession;

struct RenderTarget {
  HDC windowDc = nullptr;     // the whole window's device context
  HGLRC glContext = nullptr;  // never deleted: it lasts until the process ends
};

// The one drawing target of the run.
extern RenderTarget renderTarget;

// Device context, pixel format, rendering context and the fixed GL state.
void initGl(HWND window);

// Asks for a double-buffered RGBA format with a depth buffer on windowDc.
void setupPixelFormat();

// Clears, places the light, multiplies projection and camera onto the
// model-view matrix, draws the level and the ship and swaps the buffers.
void renderFrame(const GameSession& session);

// Unbinds the rendering context and gives the device context back.
void releaseGl(HWND window);
