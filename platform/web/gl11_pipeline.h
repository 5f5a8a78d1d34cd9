// The web build's fixed-function pipeline, beyond the GL calls themselves:
// what the platform calls when a frame is handed to the browser.
#pragma once

// Draws whatever triangles are still waiting; called before the browser
// shows the canvas.
void flushGlDrawing();
