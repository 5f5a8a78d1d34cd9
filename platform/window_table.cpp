/*
 * Keeps the window records and the queue of posted messages, and carries messages to the window
 * procedures. When a key message is handed out its modifiers are remembered, and TranslateMessage
 * uses them to queue a character that a later takePosted returns. Handles are looked up through
 * live(), which is where destroyed windows drop out. Quit and paint requests are flags rather than
 * queue entries, and become messages only when they are taken.
 */
#include "platform/window_table.h"

#include <deque>
#include <memory>
#include <vector>

#include "platform/window_classes.h"

namespace {

struct QueuedMessage {
  MSG msg;
  platformkeys::KeyModifiers mods;
};

// Held by pointer because a record's address is the HWND itself and must not change when the
// vector grows.
std::vector<std::unique_ptr<PlatformWindow>> windows;
std::deque<QueuedMessage> postedMessages;
bool quitPosted = false;
int quitCode = 0;
// Modifiers at the last key message handed out, for TranslateMessage.
platformkeys::KeyModifiers lastKeyModifiers;

bool isKeyMessage(UINT message) {
  return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_KEYUP ||
         message == WM_SYSKEYUP;
}

}  // namespace

namespace windowtable {

PlatformWindow* create(WNDPROC procedure, void* system, std::uint32_t systemId) {
  auto record = std::make_unique<PlatformWindow>();
  record->procedure = procedure;
  record->system = system;
  record->systemId = systemId;
  // The record joins the table before WM_CREATE goes out, so that the procedure can already use
  // its handle in calls that look it up.
  windows.push_back(std::move(record));
  PlatformWindow* window = windows.back().get();
  if (send(window, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(window);
    return nullptr;
  }
  return live(window);
}

// The handle is only compared, never followed, until it matches a record, so a pointer that
// belongs to no window gives null.
PlatformWindow* live(HWND window) {
  if (window == nullptr) return nullptr;
  for (const auto& w : windows) {
    if (w.get() == window) return w->destroyed ? nullptr : w.get();
  }
  return nullptr;
}

// The context is followed before any lookup, so dc must be null or one that GetWindowDC gave out.
PlatformWindow* liveFromDc(HDC dc) { return dc == nullptr ? nullptr : live(dc->window); }

PlatformWindow* newestLive(std::uint32_t systemId) {
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    PlatformWindow* w = it->get();
    if (w->destroyed) continue;
    if (systemId == 0 || w->systemId == systemId) return w;
  }
  return nullptr;
}

PlatformWindow* firstLive() {
  for (const auto& w : windows) {
    if (!w->destroyed) return w.get();
  }
  return nullptr;
}

LRESULT send(PlatformWindow* window, UINT message, WPARAM wParam, LPARAM lParam) {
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

void post(const MSG& msg, const platformkeys::KeyModifiers& mods) {
  postedMessages.push_back({msg, mods});
}

void keyMessageTaken(const platformkeys::KeyModifiers& mods) { lastKeyModifiers = mods; }

bool anyPosted() { return !postedMessages.empty(); }

bool takePosted(MSG* msg) {
  while (!postedMessages.empty()) {
    const QueuedMessage next = postedMessages.front();
    postedMessages.pop_front();
    // A null hwnd means the message is for no particular window, so it is handed out; one whose
    // window has gone is skipped.
    if (next.msg.hwnd != nullptr && live(next.msg.hwnd) == nullptr) continue;
    *msg = next.msg;
    // Only key messages change the modifiers, so another message taken between a key and its
    // translation does not disturb them.
    if (isKeyMessage(next.msg.message)) lastKeyModifiers = next.mods;
    return true;
  }
  return false;
}

bool quitPending() { return quitPosted; }

bool takeQuit(MSG* msg) {
  if (!quitPosted) return false;
  quitPosted = false;
  *msg = makeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0);
  return true;
}

// Hands out one window per call, the oldest invalid one first.
bool takePaint(MSG* msg) {
  for (const auto& w : windows) {
    if (!w->destroyed && w->invalid) {
      w->invalid = false;  // nothing here validates otherwise: handing it out does
      *msg = makeMessage(w.get(), WM_PAINT, 0, 0);
      return true;
    }
  }
  return false;
}

}  // namespace windowtable

using windowtable::live;
using windowtable::liveFromDc;

BOOL UpdateWindow(HWND window) {
  PlatformWindow* w = live(window);
  if (w == nullptr) return 0;
  if (w->invalid) {
    // Cleared before the call, so that an InvalidateRect made while painting asks for another
    // paint. If the procedure goes on to pass WM_PAINT to DefWindowProcA, that request is cleared
    // too.
    w->invalid = false;
    windowtable::send(w, WM_PAINT, 0, 0);
  }
  return 1;
}

BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr || !isKeyMessage(msg->message)) return 0;
  MSG character;
  if (platformkeys::characterMessage(*msg, lastKeyModifiers, &character)) {
    character.time = GetTickCount();
    // The character goes behind whatever is already queued. The result is 1 for any key message,
    // with or without a character.
    windowtable::post(character, lastKeyModifiers);
  }
  return 1;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (msg == nullptr) return 0;
  PlatformWindow* w = live(msg->hwnd);
  if (w == nullptr) return 0;
  return windowtable::send(w, msg->message, msg->wParam, msg->lParam);
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  PlatformWindow* w = live(window);
  if (w == nullptr) return 0;
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(w);
      return 0;
    case WM_PAINT:
      w->invalid = false;
      return 0;
    // WM_CLOSE goes through the window's own procedure, which can handle it itself instead of
    // letting it reach the case above.
    case WM_SYSKEYDOWN:
      // Alt+F4 asks the window to close.
      if (platformkeys::isCloseShortcut(wParam, lParam)) windowtable::send(w, WM_CLOSE, 0, 0);
      return 0;
    default:
      return 0;
  }
}

BOOL DestroyWindow(HWND window) {
  PlatformWindow* w = live(window);
  if (w == nullptr || w->destroying) return 0;
  // Set before WM_DESTROY, so that a DestroyWindow call from its handler returns 0 instead of
  // sending the message again. `destroyed` is set only at the end, because live() would otherwise
  // hide the window from the handler's own calls.
  w->destroying = true;
  windowtable::send(w, WM_DESTROY, 0, 0);  // the window is still whole while it runs
  windowtable::releaseSystemWindow(*w);
  w->system = nullptr;
  w->destroyed = true;
  return 1;
}

// Calls made before takeQuit runs merge into a single WM_QUIT that carries the last exit code.
void PostQuitMessage(int exitCode) {
  quitPosted = true;
  quitCode = exitCode;
}

BOOL InvalidateRect(HWND window, const RECT*, BOOL) {
  // Only whole windows are tracked: any rectangle invalidates all of it.
  if (window == nullptr) {
    for (const auto& w : windows) {
      if (!w->destroyed) w->invalid = true;
    }
    return 1;
  }
  PlatformWindow* w = live(window);
  if (w == nullptr) return 0;
  w->invalid = true;
  return 1;
}

HDC GetWindowDC(HWND window) {
  PlatformWindow* w = live(window);
  return w == nullptr ? nullptr : &w->dc;
}

int ReleaseDC(HWND window, HDC dc) {
  PlatformWindow* w = live(window);
  // The context is a member of the window's record, so nothing is freed: the answer only tells
  // whether the two belong together.
  return w != nullptr && dc == &w->dc ? 1 : 0;
}

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor) {
  if (liveFromDc(dc) == nullptr || descriptor == nullptr) return 0;
  // The window's one format; anything else cannot be met.
  return windowclasses::windowFormatMeets(*descriptor) ? 1 : 0;
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
  // 1 is the only index ChoosePixelFormat gives out.
  return liveFromDc(dc) != nullptr && format == 1 ? 1 : 0;
}
