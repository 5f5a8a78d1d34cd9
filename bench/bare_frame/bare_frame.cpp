// The game's frame with nothing in between: a plain SDL2 program that loads
// the level of the current folder, then steps, draws and paces it exactly as
// the game does (same GL calls, same 10 ms rule, same caption), as a
// yardstick for what the game's own layers cost.
//
// Usage: bare_frame [level number]; stops on a close request or SIGTERM.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "content/level_files.h"
#include "render/frame_drawing.h"
#include "shell/frame_timing.h"
#include "shell/level_argument.h"
#include "sim/game_session.h"
#include "sim/load_level.h"
#include "sim/view_geometry.h"

namespace {

GameSession session;

void presentFrame(SDL_Window* window) {
  drawFrame(session);
  SDL_GL_SwapWindow(window);
  finishFrame();
}

}  // namespace

int main(int argc, char** argv) {
  session.levelNumber = firstLevelNumber(argc > 1 ? argv[1] : "");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "bare_frame: %s\n", SDL_GetError());
    return 1;
  }
  const LoadResult loaded = loadLevel(session);
  if (!loaded.ok()) {
    std::fprintf(stderr, "%s\n", loaded.message.c_str());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_Window* window =
      SDL_CreateWindow(GLIDRAX_GAME_TITLE, 0, 0, kWindowSize, kWindowSize, SDL_WINDOW_OPENGL);
  if (window == nullptr || SDL_GL_CreateContext(window) == nullptr) {
    std::fprintf(stderr, "bare_frame: %s\n", SDL_GetError());
    return 1;
  }
  setFixedGlState();

  FrameClock clock;
  clock.lastTick = clock.fpsWindowStart = SDL_GetTicks();
  resetShip(session);
  char caption[200];
  for (;;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) {
        SDL_Quit();
        return 0;
      }
    }
    if (needsPacingSleep(SDL_GetTicks(), clock.lastTick)) SDL_Delay(kPacingMs);
    const std::int32_t dt = tickDifference(SDL_GetTicks(), clock.lastTick);
    if (stepFlight(session, dt).outcome != StepOutcome::Flying) break;
    ++clock.frames;
    presentFrame(window);
    clock.lastTick += static_cast<std::uint32_t>(dt);
    if (closeFpsWindow(clock, SDL_GetTicks(), caption, sizeof caption)) {
      SDL_SetWindowTitle(window, caption);
    }
  }
  SDL_Quit();
  return 0;
}
