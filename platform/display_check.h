// Whether SDL's video driver can show the game to anyone. With no display
// SDL quietly falls back to its off-screen driver, and the game would run
// on unseen until killed.
#pragma once

#include <string>
#include <vector>

namespace platformdisplay {

// The video drivers SDL is to try, as a comma-separated list for its driver
// hint: every one of `available` but Wayland when no Wayland display is
// named (WAYLAND_DISPLAY, `waylandDisplay`), because probing it then only
// prints a complaint about XDG_RUNTIME_DIR before the real message. Empty,
// leaving SDL's own order, when the user chose a driver (`requestedDriver`,
// SDL_VIDEODRIVER) or a Wayland display is named.
std::string driversToTry(const std::vector<std::string>& available, const char* requestedDriver,
                         const char* waylandDisplay);

// Empty when `driver` (SDL's current video driver) shows a window, or when
// the user chose the driver (`requestedDriver`, SDL_VIDEODRIVER, not null);
// else the reason there is no window, naming the display variables
// (`display`, `waylandDisplay`: DISPLAY and WAYLAND_DISPLAY, null when unset).
std::string refusedDriver(const char* driver, const char* requestedDriver, const char* display,
                          const char* waylandDisplay);

}  // namespace platformdisplay
