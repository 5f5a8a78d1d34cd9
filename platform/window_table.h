// The windows and the message queue of the layers that stand in for the
// system (SDL2, the browser). Everything about windows and messages that
// does not depend on where the window really is lives here, and with it the
// operations made of nothing else: UpdateWindow, TranslateMessage,
// DispatchMessageA, DefWindowProcA, DestroyWindow, PostQuitMessage,
// InvalidateRect, GetWindowDC, ReleaseDC, ChoosePixelFormat and
// SetPixelFormat. Each layer keeps its own system window in `system` and
// makes the rest: windows, events, GL contexts, the clock.
//
// Window records live until the process ends (a destroyed window is only
// marked), so a stale handle is always safe to look at and messages for it
// are simply dropped. One thread, one posted-message queue.
#pragma once

#include <cstdint>

#include "platform/key_messages.h"
#include "platform/platform.h"

struct PlatformDeviceContext {
  PlatformWindow* window;
};

struct PlatformWindow {
  WNDPROC procedure = nullptr;
  void* system = nullptr;      // the layer's own window, where it has one
  std::uint32_t systemId = 0;  // and that window's number, for its events
  bool invalid = true;         // a paint is pending
  bool destroying = false;
  bool destroyed = false;
  PlatformDeviceContext dc{this};
};

namespace windowtable {

// A new live window, its contents invalid, and its creation message, as
// CreateWindowExA ends: null when the procedure refuses it (the window is
// then destroyed) or destroys the window itself.
PlatformWindow* create(WNDPROC procedure, void* system, std::uint32_t systemId);

// The record behind a handle while the window lives, else null.
PlatformWindow* live(HWND window);
PlatformWindow* liveFromDc(HDC dc);
// The newest live window with that system number (0: the newest of all).
PlatformWindow* newestLive(std::uint32_t systemId);
PlatformWindow* firstLive();

// The window's procedure, called at once.
LRESULT send(PlatformWindow* window, UINT message, WPARAM wParam, LPARAM lParam);
MSG makeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Queues a message; a key message carries the modifiers held when its key
// event came, for TranslateMessage's character.
void post(const MSG& msg, const platformkeys::KeyModifiers& mods = {});
// The modifiers of a key message handed out without the queue.
void keyMessageTaken(const platformkeys::KeyModifiers& mods);
bool anyPosted();

// The next queued message for a live window, the quit message once
// PostQuitMessage has asked for it, and the paint of an invalid window
// (handing it out validates it), in the order GetMessageA asks.
bool takePosted(MSG* msg);
bool takeQuit(MSG* msg);
bool quitPending();
bool takePaint(MSG* msg);

// Frees what the layer made for a window that is being destroyed, after its
// WM_DESTROY; each layer defines it.
void releaseSystemWindow(PlatformWindow& window);

}  // namespace windowtable
