// What the web build tells the page around the canvas (page.js defines the
// receiving end on the module object).
#pragma once

#include <cstdint>

namespace pagehooks {

// A line the player must read: a file that cannot be read, a failed start.
void showMessage(const char* text);

// Shows or hides the canvas, the game's window.
void showCanvas(bool shown);

// A frame has been handed to the browser at the game's clock `tick`.
void frameShown(std::uint32_t tick);

// One of the keys the game named (pagenews::gameKeys).
bool isGameKey(unsigned virtualKey);

// The game's window has closed (Escape): the page stops and says so.
void windowClosed();

// No more events for this game: its listeners leave the page.
void stopListening();

}  // namespace pagehooks
