// Program start on SDL2: starts SDL's video and events (without probing
// Wayland where no Wayland display is named), refuses a driver that shows
// no window, then runs the game's WinMain with the arguments joined
// into one text. A program that cannot run ends with 1.

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/display_check.h"
#include "platform/platform.h"
#include "platform/platform_objects.h"
#include "platform/report_error.h"

namespace {

std::vector<std::string> availableVideoDrivers() {
  std::vector<std::string> drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    if (const char* name = SDL_GetVideoDriver(i)) drivers.emplace_back(name);
  }
  return drivers;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string drivers = platformdisplay::driversToTry(
      availableVideoDrivers(), SDL_getenv("SDL_VIDEODRIVER"), SDL_getenv("WAYLAND_DISPLAY"));
  if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    reportError((std::string("glidrax: cannot start the video: ") + SDL_GetError()).c_str());
    return 1;
  }
  const std::string refused =
      platformdisplay::refusedDriver(SDL_GetCurrentVideoDriver(), SDL_getenv("SDL_VIDEODRIVER"),
                                     SDL_getenv("DISPLAY"), SDL_getenv("WAYLAND_DISPLAY"));
  if (!refused.empty()) {
    reportError(("glidrax: " + refused).c_str());
    return 1;
  }
  std::string text = platformcli::joinArguments(argc, argv);
  static PlatformObject instance{"instance"};
  // No SDL_Quit: the process end reclaims SDL, as it does when the game ends
  // with std::exit; SDL_Quit would unload the GL driver while it still holds
  // memory, which sanitizer builds report as leaks.
  return WinMain(&instance, nullptr, text.data(), SW_SHOWDEFAULT);
}
