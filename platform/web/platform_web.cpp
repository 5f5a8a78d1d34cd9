// The window, message, drawing-context and clock operations in a browser,
// on Emscripten's HTML5 API.
//
// The windows and the message queue are the layer's shared ones
// (platform/window_table.h). The page's canvas (#canvas) is the one window
// and document.title its caption. Keys arrive as the page's keyboard events, whose keyCode is the
// virtual-key code. The browser cannot be kept waiting inside the game's
// message loop, so the loop runs one turn per animation frame: the first
// call of GetMessageA hands the loop to emscripten_set_main_loop, which
// dispatches what has arrived and then the frame's paint message, as
// WinMain's loop would (or, built with GLIDRAX_WEB_ASYNCIFY, GetMessageA
// waits with emscripten_sleep and WinMain's loop runs as written).

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <deque>

#include "platform/key_messages.h"
#include "platform/platform.h"
#include "platform/web/gl11_pipeline.h"
#include "platform/web/page_hooks.h"
#include "platform/window_classes.h"
#include "platform/window_table.h"

struct PlatformGlContext {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle;
};

namespace {

using windowtable::live;
using windowtable::liveFromDc;
using windowtable::makeMessage;

constexpr char kCanvas[] = "#canvas";

std::deque<PlatformGlContext> glContexts;  // a deque: the handles given out stay put
bool canvasShown = false;

// A hidden page gets no animation frames, so the game stands still; its
// clock stands still with it, or coming back would fly the ship through the
// whole absence in one step.
double hiddenSince = -1;  // emscripten_get_now() when the page was hidden, or -1
double hiddenTotal = 0;   // the milliseconds the page has been hidden, before that

void pageHidden(bool hidden) {
  const double now = emscripten_get_now();
  if (hidden && hiddenSince < 0) {
    hiddenSince = now;
  } else if (!hidden && hiddenSince >= 0) {
    hiddenTotal += now - hiddenSince;
    hiddenSince = -1;
  }
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  pageHidden(event->hidden != 0);
  return EM_FALSE;
}

// The keys the game names, every system key, and the down arrow, which the
// game leaves alone but which would scroll the page under the player: the
// browser's own action for them (scrolling, menus, going back with
// Alt+Left, ...) is stopped.
bool stopsBrowserAction(UINT vk, bool system) {
  return system || vk == VK_DOWN || pagehooks::isGameKey(vk);
}

EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent* event, void*) {
  // The page has one canvas, so the one live window has the keys.
  PlatformWindow* window = windowtable::firstLive();
  const UINT vk = static_cast<UINT>(event->keyCode);
  if (window == nullptr || vk == 0 || vk > 0xFE) return EM_FALSE;
  platformkeys::KeyModifiers mods;
  mods.shift = event->shiftKey != 0;
  mods.ctrl = event->ctrlKey != 0;
  mods.alt = event->altKey != 0;
  const platformkeys::KeyMessage m =
      platformkeys::keyMessage(vk, eventType == EMSCRIPTEN_EVENT_KEYDOWN, event->repeat != 0, mods);
  windowtable::post(makeMessage(window, m.message, vk, m.lParam), mods);
  return stopsBrowserAction(vk, platformkeys::isSystemKey(vk, mods)) ? EM_TRUE : EM_FALSE;
}

// The end of the message loop: the page learns that the window has closed.
void endOfLoop() {
  pagehooks::stopListening();
  pagehooks::windowClosed();
}

#ifndef GLIDRAX_WEB_ASYNCIFY
// One turn of the message loop per animation frame: everything that has
// arrived, then one paint.
void loopTurn() {
  MSG msg;
  while (!windowtable::quitPending() && windowtable::takePosted(&msg)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (!windowtable::quitPending() && windowtable::takePaint(&msg)) DispatchMessageA(&msg);
  if (windowtable::takeQuit(&msg)) {
    emscripten_cancel_main_loop();
    endOfLoop();
  }
}
#endif

}  // namespace

void windowtable::releaseSystemWindow(PlatformWindow&) {
  emscripten_webgl_make_context_current(0);
  canvasShown = false;
  pagehooks::showCanvas(false);
}

HWND CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD, int, int, int width,
                     int height, HWND, HMENU, HINSTANCE, void*) {
  const WNDPROC procedure = windowclasses::procedureOf(className);
  // One canvas, one window at a time.
  if (windowtable::firstLive() != nullptr || procedure == nullptr || width <= 0 || height <= 0)
    return nullptr;
  if (emscripten_set_canvas_element_size(kCanvas, width, height) != EMSCRIPTEN_RESULT_SUCCESS) {
    std::fprintf(stderr, "glidrax: the page has no canvas %s\n", kCanvas);
    return nullptr;
  }
  emscripten_set_window_title(windowName != nullptr ? windowName : "");
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, onKey);
  EmscriptenVisibilityChangeEvent visibility;
  if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) {
    pageHidden(visibility.hidden != 0);
  }
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);

  return windowtable::create(procedure, nullptr, 0);
}

BOOL ShowWindow(HWND window, int showState) {
  if (live(window) == nullptr) return 0;
  const bool wasVisible = canvasShown;
  canvasShown = showState != 0;
  pagehooks::showCanvas(canvasShown);
  return wasVisible ? 1 : 0;
}

BOOL GetMessageA(MSG* msg, HWND, UINT, UINT) {
  // Window and message-range filters are not supported; the game passes none.
  if (msg == nullptr) return -1;
#ifdef GLIDRAX_WEB_ASYNCIFY
  for (;;) {
    if (windowtable::takePosted(msg)) return 1;
    if (windowtable::takeQuit(msg)) {
      endOfLoop();
      return 0;
    }
    // The browser shows the canvas and delivers events only between tasks:
    // give it a turn before every paint, and wait while nothing is due.
    PlatformWindow* window = windowtable::firstLive();
    if (window != nullptr && window->invalid) {
      emscripten_sleep(0);
      if (windowtable::anyPosted() || windowtable::quitPending()) continue;
      if (windowtable::takePaint(msg)) return 1;
    }
    emscripten_sleep(1);
  }
#else
  // From here on the browser runs the loop, a turn a frame; this call does
  // not return (the stack unwinds back to the browser).
  emscripten_set_main_loop(loopTurn, 0, 1);
  return -1;
#endif
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
  if (live(window) == nullptr) return 0;
  emscripten_set_window_title(text != nullptr ? text : "");
  return 1;
}
HGLRC wglCreateContext(HDC dc) {
  if (liveFromDc(dc) == nullptr) return nullptr;
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  // An opaque canvas: with an alpha channel the page would show through
  // wherever the game leaves alpha below 1.
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;  // the desktop window is not multisampled either
  attributes.premultipliedAlpha = EM_FALSE;
  attributes.preserveDrawingBuffer = EM_FALSE;
  attributes.majorVersion = 1;
  attributes.minorVersion = 0;
  // The renderer draws with WebGL 1.0 alone; Emscripten's default would ask
  // the browser for each of its extensions, one by one, before the first
  // frame.
  attributes.enableExtensionsByDefault = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle =
      emscripten_webgl_create_context(kCanvas, &attributes);
  if (handle <= 0) {
    std::fprintf(stderr, "glidrax: the browser gives no WebGL context (%d)\n",
                 static_cast<int>(handle));
    return nullptr;
  }
  glContexts.push_back({handle});
  return &glContexts.back();
}

BOOL wglMakeCurrent(HDC dc, HGLRC context) {
  if (context == nullptr) return emscripten_webgl_make_context_current(0) == 0 ? 1 : 0;
  if (liveFromDc(dc) == nullptr) return 0;
  return emscripten_webgl_make_context_current(context->handle) == EMSCRIPTEN_RESULT_SUCCESS ? 1
                                                                                             : 0;
}

BOOL SwapBuffers(HDC dc) {
  if (liveFromDc(dc) == nullptr) return 0;
  // The browser shows the canvas once the script gives control back.
  flushGlDrawing();
  pagehooks::frameShown(GetTickCount());
  return 1;
}

DWORD GetTickCount() {
  // Milliseconds since the page started, the time it was hidden left out,
  // wrapping at 2^32.
  const double now = hiddenSince >= 0 ? hiddenSince : emscripten_get_now();
  return static_cast<DWORD>(static_cast<std::uint64_t>(now - hiddenTotal));
}

void Sleep(DWORD milliseconds) {
#ifdef GLIDRAX_WEB_ASYNCIFY
  emscripten_sleep(milliseconds);
#else
  // The browser's thread cannot sleep; a frame that comes too soon waits
  // out its few milliseconds here (the game asks for at most ten).
  const double until = emscripten_get_now() + milliseconds;
  while (emscripten_get_now() < until) {
  }
#endif
}
