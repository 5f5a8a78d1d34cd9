// Drawing the level and the ship into the current OpenGL context, under the
// model-view matrix that drawFrame has already set up for the frame.
#pragma once

struct GameSession;

// Yellow wall tubes, the white finish gate and its two blue end markers.
void drawLevel(const GameSession& session);

// The ship's faces in its own frame, then the exhaust cones of the engaged
// controls, unlit and translucent.
void drawShip(const GameSession& session);
