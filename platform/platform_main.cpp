// Program start on SDL2: starts SDL's video and events, then runs the game's
// WinMain with the arguments joined into one text.

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/command_line.h"
#include "platform/platform.h"
#include "platform/platform_objects.h"

int main(int argc, char** argv) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "Glidrax: cannot start the video: %s\n", SDL_GetError());
    return 1;
  }
  std::string text = platformcli::joinArguments(argc, argv);
  static PlatformObject instance{"instance"};
  // No SDL_Quit: the process end reclaims SDL, as it does when the game ends
  // with std::exit; SDL_Quit would unload the GL driver while it still holds
  // memory, which sanitizer builds report as leaks.
  return WinMain(&instance, nullptr, text.data(), SW_SHOWDEFAULT);
}
