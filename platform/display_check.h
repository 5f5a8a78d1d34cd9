// Whether SDL's video driver can show the game to anyone. With no display
// SDL quietly falls back to its off-screen driver, and the game would run
// on unseen until killed.
#pragma once

#include <string>

namespace platformdisplay {

// Empty when `driver` (SDL's current video driver) shows a window, or when
// the user chose the driver (`requestedDriver`, SDL_VIDEODRIVER, not null);
// else the reason there is no window, naming the display variables
// (`display`, `waylandDisplay`: DISPLAY and WAYLAND_DISPLAY, null when unset).
std::string refusedDriver(const char* driver, const char* requestedDriver, const char* display,
                          const char* waylandDisplay);

}  // namespace platformdisplay
