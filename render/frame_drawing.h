// The picture of one frame, without presenting it: what the game's window,
// the bare yardstick and the off-screen preview all draw.
#pragma once

struct GameSession;

// The fixed state of the whole run: depth test, light 0 with colour
// material, and alpha blending. Called once on a new current context.
void setFixedGlState();

// Clears the buffers, pushes the model-view matrix, places the light and the
// view, and draws the level and then the ship. The caller presents the
// picture and then calls finishFrame, which pops the matrix again.
void drawFrame(const GameSession& session);
void finishFrame();
