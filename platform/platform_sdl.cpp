// The window, message, drawing-context and clock operations on SDL2.
//
// One thread, one posted-message queue. Window records live until the
// process ends (a destroyed window is only marked), so a stale handle is
// always safe to look at and messages for it are simply dropped. Nothing
// here has a destructor that calls SDL, so std::exit from inside a window
// procedure (which the game does on some failures) tears down cleanly.

#include <SDL.h>
#include <strings.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_objects.h"
#include "platform/sdl_keys.h"
#include "platform/sdl_window.h"

struct PlatformDeviceContext {
  PlatformWindow* window;
};

struct PlatformWindow {
  SDL_Window* sdlWindow = nullptr;
  Uint32 sdlId = 0;
  WNDPROC procedure = nullptr;
  bool invalid = true;  // a paint is pending
  bool destroying = false;
  bool destroyed = false;
  PlatformDeviceContext dc{this};
};

struct PlatformGlContext {
  SDL_GLContext sdlContext;
};

namespace {

struct WindowClass {
  std::string name;
  WNDPROC procedure;
};

std::vector<WindowClass> classes;
std::vector<std::unique_ptr<PlatformWindow>> windows;
std::vector<std::unique_ptr<PlatformGlContext>> glContexts;
std::deque<MSG> postedMessages;
bool quitPosted = false;
int quitCode = 0;
// Modifiers at the last key message handed out, for TranslateMessage.
sdlkeys::KeyModifiers lastKeyModifiers;

PlatformObject applicationIcon{"icon"};
PlatformObject arrowCursor{"cursor"};
PlatformObject stockObject{"stock object"};

// Atoms of registered classes start here, as on Windows.
constexpr ATOM kFirstClassAtom = 0xC000;

PlatformWindow* liveWindow(HWND window) {
  if (window == nullptr) return nullptr;
  for (const auto& w : windows) {
    if (w.get() == window) return w->destroyed ? nullptr : w.get();
  }
  return nullptr;
}

PlatformWindow* liveWindowFromDc(HDC dc) {
  return dc == nullptr ? nullptr : liveWindow(dc->window);
}

// The window an SDL event names; events without a window (synthetic ones)
// go to the newest live window, as keys go to the focus window.
PlatformWindow* windowForSdlId(Uint32 id) {
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    PlatformWindow* w = it->get();
    if (w->destroyed) continue;
    if (id == 0 || w->sdlId == id) return w;
  }
  return nullptr;
}

PlatformWindow* firstLiveWindow() {
  for (const auto& w : windows) {
    if (!w->destroyed) return w.get();
  }
  return nullptr;
}

LRESULT sendMessage(PlatformWindow* window, UINT message, WPARAM wParam, LPARAM lParam) {
  return window->procedure(window, message, wParam, lParam);
}

MSG makeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{};
  msg.hwnd = window;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = GetTickCount();
  return msg;
}

void postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  postedMessages.push_back(makeMessage(window, message, wParam, lParam));
}

bool translateKeyEvent(const SDL_KeyboardEvent& key, MSG* msg) {
  PlatformWindow* window = windowForSdlId(key.windowID);
  if (window == nullptr) return false;
  const sdlkeys::KeyModifiers mods = sdlkeys::modifiersFromSdl(key.keysym.mod);
  const UINT vk = sdlkeys::virtualKeyFromSdl(key.keysym.sym, mods.numLock);
  if (vk == 0) return false;
  const bool down = key.type == SDL_KEYDOWN;
  const bool system = sdlkeys::isSystemKey(vk, mods);
  UINT message;
  if (down) {
    message = system ? WM_SYSKEYDOWN : WM_KEYDOWN;
  } else {
    message = system ? WM_SYSKEYUP : WM_KEYUP;
  }
  LPARAM lParam = 1;  // repeat count
  if (mods.alt) lParam |= sdlkeys::kKeyAltDownBit;
  if (!down || key.repeat != 0) lParam |= sdlkeys::kKeyPreviouslyDownBit;
  if (!down) lParam |= sdlkeys::kKeyReleasedBit;
  lastKeyModifiers = mods;
  *msg = makeMessage(window, message, vk, lParam);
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
      PlatformWindow* window = windowForSdlId(event.window.windowID);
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
      PlatformWindow* window = firstLiveWindow();
      if (window == nullptr) return false;
      *msg = makeMessage(window, WM_CLOSE, 0, 0);
      return true;
    }
    default:
      // Text input is ignored: TranslateMessage makes every character.
      return false;
  }
}

bool takePostedMessage(MSG* msg) {
  while (!postedMessages.empty()) {
    MSG next = postedMessages.front();
    postedMessages.pop_front();
    if (next.hwnd != nullptr && liveWindow(next.hwnd) == nullptr) continue;
    *msg = next;
    return true;
  }
  return false;
}

bool takePaintMessage(MSG* msg) {
  for (const auto& w : windows) {
    if (!w->destroyed && w->invalid) {
      w->invalid = false;  // nothing here validates otherwise: handing it out does
      *msg = makeMessage(w.get(), WM_PAINT, 0, 0);
      return true;
    }
  }
  return false;
}

void setGlAttributes() {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

bool isIntegerResource(LPCSTR name) { return reinterpret_cast<std::uintptr_t>(name) < 0x10000; }

}  // namespace

SDL_Window* sdlWindowOf(HWND window) {
  PlatformWindow* w = liveWindow(window);
  return w == nullptr ? nullptr : w->sdlWindow;
}

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
  if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr) return 0;
  const LPCSTR name = windowClass->lpszClassName;
  if (name == nullptr || isIntegerResource(name) || name[0] == '\0') return 0;
  for (const WindowClass& c : classes) {
    if (strcasecmp(c.name.c_str(), name) == 0) return 0;  // class names ignore case
  }
  if (classes.size() >= 0x10000 - kFirstClassAtom) return 0;
  classes.push_back({name, windowClass->lpfnWndProc});
  return static_cast<ATOM>(kFirstClassAtom + classes.size() - 1);
}

HICON LoadIconA(HINSTANCE, LPCSTR name) {
  return isIntegerResource(name) ? &applicationIcon : nullptr;
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) {
  return isIntegerResource(name) ? &arrowCursor : nullptr;
}

HGDIOBJ GetStockObject(int object) { return object >= 0 && object <= 19 ? &stockObject : nullptr; }

HWND CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD, int x, int y, int width,
                     int height, HWND, HMENU, HINSTANCE, void*) {
  if (className == nullptr || isIntegerResource(className)) return nullptr;
  WNDPROC procedure = nullptr;
  for (const WindowClass& c : classes) {
    if (strcasecmp(c.name.c_str(), className) == 0) procedure = c.procedure;
  }
  if (procedure == nullptr) return nullptr;

  // Closing the window is the game's decision (WM_CLOSE), never SDL's own quit.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  setGlAttributes();
  // The size is the drawing area's: the window manager adds its frame
  // outside it, where Windows counts the frame in.
  SDL_Window* sdlWindow = SDL_CreateWindow(windowName != nullptr ? windowName : "", x, y, width,
                                           height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (sdlWindow == nullptr) {
    std::fprintf(stderr, "glidrax: cannot create the window: %s\n", SDL_GetError());
    return nullptr;
  }
  // Characters come from TranslateMessage; SDL's text input would only add work.
  SDL_StopTextInput();

  auto record = std::make_unique<PlatformWindow>();
  record->sdlWindow = sdlWindow;
  record->sdlId = SDL_GetWindowID(sdlWindow);
  record->procedure = procedure;
  PlatformWindow* window = record.get();
  windows.push_back(std::move(record));

  if (sendMessage(window, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(window);
    return nullptr;
  }
  // The procedure may have destroyed the window itself.
  return liveWindow(window);
}

BOOL ShowWindow(HWND window, int showState) {
  PlatformWindow* w = liveWindow(window);
  if (w == nullptr) return 0;
  const bool wasVisible = (SDL_GetWindowFlags(w->sdlWindow) & SDL_WINDOW_SHOWN) != 0;
  if (showState == 0) {
    SDL_HideWindow(w->sdlWindow);
  } else {
    SDL_ShowWindow(w->sdlWindow);
    SDL_RaiseWindow(w->sdlWindow);
  }
  return wasVisible ? 1 : 0;
}

BOOL UpdateWindow(HWND window) {
  PlatformWindow* w = liveWindow(window);
  if (w == nullptr) return 0;
  if (w->invalid) {
    w->invalid = false;
    sendMessage(w, WM_PAINT, 0, 0);
  }
  return 1;
}

BOOL GetMessageA(MSG* msg, HWND, UINT, UINT) {
  // Window and message-range filters are not supported; the game passes none.
  if (msg == nullptr) return -1;
  for (;;) {
    if (takePostedMessage(msg)) return 1;
    if (quitPosted) {
      quitPosted = false;
      *msg = makeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0);
      return 0;
    }
    SDL_Event event;
    bool translated = false;
    while (!translated && SDL_PollEvent(&event) != 0) translated = translateSdlEvent(event, msg);
    if (translated) return 1;
    if (takePaintMessage(msg)) return 1;
    // Nothing is due: sleep until SDL has an event.
    if (SDL_WaitEvent(&event) == 0) {
      std::fprintf(stderr, "glidrax: waiting for events failed: %s\n", SDL_GetError());
      return -1;
    }
    if (translateSdlEvent(event, msg)) return 1;
  }
}

BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr) return 0;
  const UINT message = msg->message;
  if (message == WM_KEYUP || message == WM_SYSKEYUP) return 1;
  if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN) return 0;
  const int ch = sdlkeys::characterForKey(static_cast<UINT>(msg->wParam), lastKeyModifiers);
  if (ch >= 0) {
    postMessage(msg->hwnd, message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, static_cast<WPARAM>(ch),
                msg->lParam);
  }
  return 1;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (msg == nullptr) return 0;
  PlatformWindow* w = liveWindow(msg->hwnd);
  if (w == nullptr) return 0;
  return sendMessage(w, msg->message, msg->wParam, msg->lParam);
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  PlatformWindow* w = liveWindow(window);
  if (w == nullptr) return 0;
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(w);
      return 0;
    case WM_PAINT:
      w->invalid = false;
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+F4 asks the window to close.
      if (wParam == sdlkeys::kVkF4 && (lParam & sdlkeys::kKeyAltDownBit) != 0)
        sendMessage(w, WM_CLOSE, 0, 0);
      return 0;
    default:
      return 0;
  }
}

BOOL DestroyWindow(HWND window) {
  PlatformWindow* w = liveWindow(window);
  if (w == nullptr || w->destroying) return 0;
  w->destroying = true;
  sendMessage(w, WM_DESTROY, 0, 0);  // the window is still whole while it runs
  if (SDL_GL_GetCurrentWindow() == w->sdlWindow) SDL_GL_MakeCurrent(nullptr, nullptr);
  SDL_DestroyWindow(w->sdlWindow);
  w->sdlWindow = nullptr;
  w->destroyed = true;
  return 1;
}

void PostQuitMessage(int exitCode) {
  quitPosted = true;
  quitCode = exitCode;
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
  PlatformWindow* w = liveWindow(window);
  if (w == nullptr) return 0;
  SDL_SetWindowTitle(w->sdlWindow, text != nullptr ? text : "");
  return 1;
}

BOOL InvalidateRect(HWND window, const RECT*, BOOL) {
  // Only whole windows are tracked: any rectangle invalidates all of it.
  if (window == nullptr) {
    for (const auto& w : windows) {
      if (!w->destroyed) w->invalid = true;
    }
    return 1;
  }
  PlatformWindow* w = liveWindow(window);
  if (w == nullptr) return 0;
  w->invalid = true;
  return 1;
}

HDC GetWindowDC(HWND window) {
  PlatformWindow* w = liveWindow(window);
  return w == nullptr ? nullptr : &w->dc;
}

int ReleaseDC(HWND window, HDC dc) {
  PlatformWindow* w = liveWindow(window);
  return w != nullptr && dc == &w->dc ? 1 : 0;
}

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor) {
  if (liveWindowFromDc(dc) == nullptr || descriptor == nullptr) return 0;
  // The window's one format: double-buffered RGBA with a depth buffer,
  // drawn by OpenGL into the window. Anything else cannot be met.
  constexpr DWORD kNeeded = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  if ((descriptor->dwFlags & kNeeded) != kNeeded) return 0;
  if (descriptor->iPixelType != PFD_TYPE_RGBA) return 0;
  return 1;
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
  return liveWindowFromDc(dc) != nullptr && format == 1 ? 1 : 0;
}

HGLRC wglCreateContext(HDC dc) {
  PlatformWindow* w = liveWindowFromDc(dc);
  if (w == nullptr) return nullptr;
  // SDL makes a new context current; creating one must not change the
  // thread's current context, so the previous one is put back.
  SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
  SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
  SDL_GLContext context = SDL_GL_CreateContext(w->sdlWindow);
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
  PlatformWindow* w = liveWindowFromDc(dc);
  if (w == nullptr) return 0;
  return SDL_GL_MakeCurrent(w->sdlWindow, context->sdlContext) == 0 ? 1 : 0;
}

BOOL SwapBuffers(HDC dc) {
  PlatformWindow* w = liveWindowFromDc(dc);
  if (w == nullptr) return 0;
  SDL_GL_SwapWindow(w->sdlWindow);
  return 1;
}

DWORD GetTickCount() {
  // Milliseconds of the monotonic clock (time since boot on Linux), wrapping at 2^32.
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void Sleep(DWORD milliseconds) { SDL_Delay(milliseconds); }
