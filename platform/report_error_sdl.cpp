// The game's error line on Linux: standard error always. A game started from
// the desktop's menu has no terminal to show standard error, so when the
// launcher says it was (GLIDRAX_FROM_MENU=1), the line also goes into SDL's
// simple message box, and the game ends only once the player has closed it.
// Every other start keeps plain standard error, so that scripts and
// terminals never wait on a box.

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/report_error.h"

void reportError(const char* message) {
  std::fprintf(stderr, "%s\n", message);
  std::fflush(stderr);
  const char* fromMenu = SDL_getenv("GLIDRAX_FROM_MENU");
  if (fromMenu != nullptr && std::strcmp(fromMenu, "1") == 0) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Glidrax", message, nullptr);
  }
}
