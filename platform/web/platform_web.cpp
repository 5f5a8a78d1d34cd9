// The window, message, drawing-context and clock operations in a browser,
// on Emscripten's HTML5 API.
//
// The page's canvas (#canvas) is the one window and document.title its
// caption. Keys arrive as the page's keyboard events, whose keyCode is the
// virtual-key code. The browser cannot be kept waiting inside the game's
// message loop, so the loop runs one turn per animation frame: the first
// call of GetMessageA hands the loop to emscripten_set_main_loop, which
// dispatches what has arrived and then the frame's paint message, as
// WinMain's loop would (or, built with GLIDRAX_WEB_ASYNCIFY, GetMessageA
// waits with emscripten_sleep and WinMain's loop runs as written).

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <strings.h>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "platform/key_messages.h"
#include "platform/platform.h"
#include "platform/platform_objects.h"
#include "platform/web/gl11_pipeline.h"
#include "platform/web/page_hooks.h"

struct PlatformDeviceContext {
  PlatformWindow* window;
};

struct PlatformWindow {
  WNDPROC procedure = nullptr;
  bool invalid = true;  // a paint is pending
  bool shown = false;
  bool destroying = false;
  bool destroyed = false;
  PlatformDeviceContext dc{this};
};

struct PlatformGlContext {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle;
};

namespace {

constexpr char kCanvas[] = "#canvas";

struct WindowClass {
  std::string name;
  WNDPROC procedure;
};

// A message and the modifiers held when its key event came, for TranslateMessage.
struct QueuedMessage {
  MSG msg;
  platformkeys::KeyModifiers mods;
};

std::vector<WindowClass> classes;
// The page has one canvas, so there is one window; it lives until the page goes.
PlatformWindow canvasWindow;
bool windowMade = false;
std::deque<PlatformGlContext> glContexts;  // a deque: the handles given out stay put
std::deque<QueuedMessage> postedMessages;
bool quitPosted = false;
int quitCode = 0;
platformkeys::KeyModifiers lastKeyModifiers;

PlatformObject applicationIcon{"icon"};
PlatformObject arrowCursor{"cursor"};
PlatformObject stockObject{"stock object"};

constexpr ATOM kFirstClassAtom = 0xC000;

PlatformWindow* liveWindow(HWND window) {
  return window == &canvasWindow && windowMade && !canvasWindow.destroyed ? window : nullptr;
}

PlatformWindow* liveWindowFromDc(HDC dc) {
  return dc == nullptr ? nullptr : liveWindow(dc->window);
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

LRESULT sendMessage(PlatformWindow* window, UINT message, WPARAM wParam, LPARAM lParam) {
  return window->procedure(window, message, wParam, lParam);
}

// On Windows a name below 0x10000 is a resource number. In wasm memory
// real strings lie that low too, so here only the system's own numbers
// (IDI_APPLICATION and IDC_ARROW are both 32512) are taken for one.
bool isIntegerResource(LPCSTR name) { return name == IDI_APPLICATION; }

// The keys the game acts on, and every system key: the browser's own action
// for them (scrolling, menus, going back with Alt+Left, ...) is stopped.
bool isGameKey(UINT vk, bool system) {
  switch (vk) {
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_F2:
    case VK_ESCAPE:
    case 'A':
    case 'Z':
    case 'S':
    case 'X':
    case 'D':
    case 'C':
      return true;
    default:
      return system;
  }
}

EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent* event, void*) {
  PlatformWindow* window = liveWindow(&canvasWindow);
  const UINT vk = static_cast<UINT>(event->keyCode);
  if (window == nullptr || vk == 0 || vk > 0xFE) return EM_FALSE;
  platformkeys::KeyModifiers mods;
  mods.shift = event->shiftKey != 0;
  mods.ctrl = event->ctrlKey != 0;
  mods.alt = event->altKey != 0;
  const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
  const bool system = platformkeys::isSystemKey(vk, mods);
  const UINT message =
      down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  LPARAM lParam = 1;  // repeat count
  if (mods.alt) lParam |= platformkeys::kKeyAltDownBit;
  if (!down || event->repeat != 0) lParam |= platformkeys::kKeyPreviouslyDownBit;
  if (!down) lParam |= platformkeys::kKeyReleasedBit;
  postedMessages.push_back({makeMessage(window, message, vk, lParam), mods});
  return isGameKey(vk, system) ? EM_TRUE : EM_FALSE;
}

bool takePostedMessage(MSG* msg) {
  while (!postedMessages.empty()) {
    const QueuedMessage next = postedMessages.front();
    postedMessages.pop_front();
    if (next.msg.hwnd != nullptr && liveWindow(next.msg.hwnd) == nullptr) continue;
    *msg = next.msg;
    lastKeyModifiers = next.mods;
    return true;
  }
  return false;
}

bool takePaintMessage(MSG* msg) {
  if (liveWindow(&canvasWindow) == nullptr || !canvasWindow.invalid) return false;
  canvasWindow.invalid = false;  // handing it out validates it, as elsewhere in the layer
  *msg = makeMessage(&canvasWindow, WM_PAINT, 0, 0);
  return true;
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
  while (!quitPosted && takePostedMessage(&msg)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (!quitPosted && takePaintMessage(&msg)) DispatchMessageA(&msg);
  if (quitPosted) {
    emscripten_cancel_main_loop();
    endOfLoop();
  }
}
#endif

}  // namespace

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

HWND CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD, int, int, int width,
                     int height, HWND, HMENU, HINSTANCE, void*) {
  if (windowMade || className == nullptr || isIntegerResource(className)) return nullptr;
  WNDPROC procedure = nullptr;
  for (const WindowClass& c : classes) {
    if (strcasecmp(c.name.c_str(), className) == 0) procedure = c.procedure;
  }
  if (procedure == nullptr || width <= 0 || height <= 0) return nullptr;
  if (emscripten_set_canvas_element_size(kCanvas, width, height) != EMSCRIPTEN_RESULT_SUCCESS) {
    std::fprintf(stderr, "glidrax: the page has no canvas %s\n", kCanvas);
    return nullptr;
  }
  emscripten_set_window_title(windowName != nullptr ? windowName : "");
  canvasWindow.procedure = procedure;
  windowMade = true;
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, onKey);

  if (sendMessage(&canvasWindow, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(&canvasWindow);
    return nullptr;
  }
  return liveWindow(&canvasWindow);
}

BOOL ShowWindow(HWND window, int showState) {
  PlatformWindow* w = liveWindow(window);
  if (w == nullptr) return 0;
  const bool wasVisible = w->shown;
  w->shown = showState != 0;
  pagehooks::showCanvas(w->shown);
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
#ifdef GLIDRAX_WEB_ASYNCIFY
  for (;;) {
    if (takePostedMessage(msg)) return 1;
    if (quitPosted) {
      quitPosted = false;
      endOfLoop();
      *msg = makeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0);
      return 0;
    }
    // The browser shows the canvas and delivers events only between tasks:
    // give it a turn before every paint, and wait while nothing is due.
    if (liveWindow(&canvasWindow) != nullptr && canvasWindow.invalid) {
      emscripten_sleep(0);
      if (!postedMessages.empty() || quitPosted) continue;
      if (takePaintMessage(msg)) return 1;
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

BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr) return 0;
  const UINT message = msg->message;
  if (message == WM_KEYUP || message == WM_SYSKEYUP) return 1;
  if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN) return 0;
  const int ch = platformkeys::characterForKey(static_cast<UINT>(msg->wParam), lastKeyModifiers);
  if (ch >= 0) {
    postedMessages.push_back({makeMessage(msg->hwnd, message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR,
                                          static_cast<WPARAM>(ch), msg->lParam),
                              lastKeyModifiers});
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
      // Alt+F4 asks the window to close, where the browser lets it through.
      if (wParam == platformkeys::kVkF4 && (lParam & platformkeys::kKeyAltDownBit) != 0)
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
  emscripten_webgl_make_context_current(0);
  pagehooks::showCanvas(false);
  w->destroyed = true;
  return 1;
}

void PostQuitMessage(int exitCode) {
  quitPosted = true;
  quitCode = exitCode;
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
  if (liveWindow(window) == nullptr) return 0;
  emscripten_set_window_title(text != nullptr ? text : "");
  return 1;
}

BOOL InvalidateRect(HWND window, const RECT*, BOOL) {
  // Only whole windows are tracked: any rectangle invalidates all of it.
  if (window != nullptr && liveWindow(window) == nullptr) return 0;
  if (liveWindow(&canvasWindow) != nullptr) canvasWindow.invalid = true;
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
  // The canvas's one format: double-buffered RGBA with a depth buffer.
  constexpr DWORD kNeeded = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  if ((descriptor->dwFlags & kNeeded) != kNeeded) return 0;
  if (descriptor->iPixelType != PFD_TYPE_RGBA) return 0;
  return 1;
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
  return liveWindowFromDc(dc) != nullptr && format == 1 ? 1 : 0;
}

HGLRC wglCreateContext(HDC dc) {
  if (liveWindowFromDc(dc) == nullptr) return nullptr;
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
  if (liveWindowFromDc(dc) == nullptr) return 0;
  return emscripten_webgl_make_context_current(context->handle) == EMSCRIPTEN_RESULT_SUCCESS ? 1
                                                                                             : 0;
}

BOOL SwapBuffers(HDC dc) {
  if (liveWindowFromDc(dc) == nullptr) return 0;
  // The browser shows the canvas once the script gives control back.
  flushGlDrawing();
  pagehooks::frameShown();
  return 1;
}

DWORD GetTickCount() {
  // Milliseconds since the page started, wrapping at 2^32.
  return static_cast<DWORD>(static_cast<std::uint64_t>(emscripten_get_now()));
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
