// The window, message, drawing-context and clock operations on SDL2.
//
// The windows and the message queue are the layer's shared ones
// (platform/window_table.h); here are SDL's windows, events, GL contexts and
// clock. Nothing here has a destructor that calls SDL, so std::exit from
// inside a window procedure (which the game does on some failures) tears
// down cleanly.

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl_keys.h"
#include "platform/sdl_window.h"
#include "platform/window_classes.h"
#include "platform/window_table.h"

struct PlatformGlContext {
  SDL_GLContext sdlContext;
};

namespace {

using windowtable::live;
using windowtable::liveFromDc;
using windowtable::makeMessage;

std::vector<std::unique_ptr<PlatformGlContext>> glContexts;

SDL_Window* sdlWindow(const PlatformWindow* window) {
  return static_cast<SDL_Window*>(window->system);
}

bool translateKeyEvent(const SDL_KeyboardEvent& key, MSG* msg) {
  // Events without a window (synthetic ones) go to the newest live window,
  // as keys go to the focus window.
  PlatformWindow* window = windowtable::newestLive(key.windowID);
  if (window == nullptr) return false;
  const sdlkeys::KeyModifiers mods = sdlkeys::modifiersFromSdl(key.keysym.mod);
  const UINT vk = sdlkeys::virtualKeyFromSdl(key.keysym.sym, mods.numLock);
  if (vk == 0) return false;
  const sdlkeys::KeyMessage m =
      sdlkeys::keyMessage(vk, key.type == SDL_KEYDOWN, key.repeat != 0, mods);
  windowtable::keyMessageTaken(mods);
  *msg = makeMessage(window, m.message, vk, m.lParam);
  return true;
}

// Turns one SDL event into a message; false for events the game has no
// message for.
bool translateSdlEvent(const SDL_Event& event, MSG* msg) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return translateKeyEvent(event.key, msg);
    case SDL_WINDOWEVENT: {
      PlatformWindow* window = windowtable::newestLive(event.window.windowID);
      if (window == nullptr || event.window.windowID == 0) return false;
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        *msg = makeMessage(window, WM_CLOSE, 0, 0);
        return true;
      }
      // Uncovered or resized contents need drawing again.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) window->invalid = true;
      return false;
    }
    case SDL_QUIT: {
      // SIGINT, SIGTERM: a close request to the main window.
      PlatformWindow* window = windowtable::firstLive();
      if (window == nullptr) return false;
      *msg = makeMessage(window, WM_CLOSE, 0, 0);
      return true;
    }
    default:
      // Text input is ignored: TranslateMessage makes every character.
      return false;
  }
}

void setGlAttributes() {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

}  // namespace

void windowtable::releaseSystemWindow(PlatformWindow& window) {
  if (SDL_GL_GetCurrentWindow() == sdlWindow(&window)) SDL_GL_MakeCurrent(nullptr, nullptr);
  SDL_DestroyWindow(sdlWindow(&window));
}

SDL_Window* sdlWindowOf(HWND window) {
  PlatformWindow* w = live(window);
  return w == nullptr ? nullptr : sdlWindow(w);
}

HWND CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD, int x, int y, int width,
                     int height, HWND, HMENU, HINSTANCE, void*) {
  const WNDPROC procedure = windowclasses::procedureOf(className);
  if (procedure == nullptr) return nullptr;

  // Closing the window is the game's decision (WM_CLOSE), never SDL's own quit.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  setGlAttributes();
  // The size is the drawing area's: the window manager adds its frame
  // outside it, where Windows counts the frame in.
  SDL_Window* made = SDL_CreateWindow(windowName != nullptr ? windowName : "", x, y, width, height,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (made == nullptr) {
    std::fprintf(stderr, "glidrax: cannot create the window: %s\n", SDL_GetError());
    return nullptr;
  }
  // Characters come from TranslateMessage; SDL's text input would only add work.
  SDL_StopTextInput();

  return windowtable::create(procedure, made, SDL_GetWindowID(made));
}

BOOL ShowWindow(HWND window, int showState) {
  PlatformWindow* w = live(window);
  if (w == nullptr) return 0;
  const bool wasVisible = (SDL_GetWindowFlags(sdlWindow(w)) & SDL_WINDOW_SHOWN) != 0;
  if (showState == 0) {
    SDL_HideWindow(sdlWindow(w));
  } else {
    SDL_ShowWindow(sdlWindow(w));
    SDL_RaiseWindow(sdlWindow(w));
  }
  return wasVisible ? 1 : 0;
}

BOOL GetMessageA(MSG* msg, HWND, UINT, UINT) {
  // Window and message-range filters are not supported; the game passes none.
  if (msg == nullptr) return -1;
  for (;;) {
    if (windowtable::takePosted(msg)) return 1;
    if (windowtable::takeQuit(msg)) return 0;
    SDL_Event event;
    bool translated = false;
    while (!translated && SDL_PollEvent(&event) != 0) translated = translateSdlEvent(event, msg);
    if (translated) return 1;
    if (windowtable::takePaint(msg)) return 1;
    // Nothing is due: sleep until SDL has an event.
    if (SDL_WaitEvent(&event) == 0) {
      std::fprintf(stderr, "glidrax: waiting for events failed: %s\n", SDL_GetError());
      return -1;
    }
    if (translateSdlEvent(event, msg)) return 1;
  }
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
  PlatformWindow* w = live(window);
  if (w == nullptr) return 0;
  SDL_SetWindowTitle(sdlWindow(w), text != nullptr ? text : "");
  return 1;
}

HGLRC wglCreateContext(HDC dc) {
  PlatformWindow* w = liveFromDc(dc);
  if (w == nullptr) return nullptr;
  // SDL makes a new context current; creating one must not change the
  // thread's current context, so the previous one is put back.
  SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
  SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
  SDL_GLContext context = SDL_GL_CreateContext(sdlWindow(w));
  if (context == nullptr) {
    std::fprintf(stderr, "glidrax: cannot create the OpenGL context: %s\n", SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(previousWindow, previousContext);
  glContexts.push_back(std::make_unique<PlatformGlContext>(PlatformGlContext{context}));
  return glContexts.back().get();
}

BOOL wglMakeCurrent(HDC dc, HGLRC context) {
  if (context == nullptr) return SDL_GL_MakeCurrent(nullptr, nullptr) == 0 ? 1 : 0;
  PlatformWindow* w = liveFromDc(dc);
  if (w == nullptr) return 0;
  return SDL_GL_MakeCurrent(sdlWindow(w), context->sdlContext) == 0 ? 1 : 0;
}

BOOL SwapBuffers(HDC dc) {
  PlatformWindow* w = liveFromDc(dc);
  if (w == nullptr) return 0;
  SDL_GL_SwapWindow(sdlWindow(w));
  return 1;
}

DWORD GetTickCount() {
  // Milliseconds of the monotonic clock (time since boot on Linux), wrapping at 2^32.
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void Sleep(DWORD milliseconds) { SDL_Delay(milliseconds); }
