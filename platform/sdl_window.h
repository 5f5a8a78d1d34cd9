// The SDL window behind a window handle, for tests that check what SDL was
// asked to do. Null for a destroyed or unknown handle.
#pragma once

#include <SDL_video.h>

#include "platform/platform.h"

SDL_Window* sdlWindowOf(HWND window);
