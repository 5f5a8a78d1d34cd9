/*
 * Keeps the table of registered window classes and answers requests for icons, cursors and stock
 * objects with one fixed object of each kind. RegisterClassA fills the table; procedureOf searches
 * it, both to find a class's procedure and to tell whether a name is taken. Entries are not
 * removed, so an atom, made from its entry's index, stays with its class.
 */
#include "platform/window_classes.h"

#include <strings.h>

#include <string>
#include <vector>

#include "platform/platform_objects.h"

namespace {

struct WindowClass {
  std::string name;
  WNDPROC procedure;
};

std::vector<WindowClass> classes;

PlatformObject applicationIcon{"icon"};
PlatformObject arrowCursor{"cursor"};
PlatformObject stockObject{"stock object"};

// Atoms of registered classes start here, as on Windows.
constexpr ATOM kFirstClassAtom = 0xC000;

}  // namespace

namespace windowclasses {

bool isIntegerResource(LPCSTR name) {
#ifdef __EMSCRIPTEN__
  // Real strings lie below 0x10000 in wasm memory too: only the system's
  // own numbers (IDI_APPLICATION and IDC_ARROW are both 32512) count.
  return name == IDI_APPLICATION;
#else
  return reinterpret_cast<std::uintptr_t>(name) < 0x10000;
#endif
}

// RegisterClassA refuses a null procedure, so null here means that no such class is registered.
WNDPROC procedureOf(LPCSTR className) {
  if (className == nullptr || isIntegerResource(className)) return nullptr;
  for (const WindowClass& c : classes) {
    if (strcasecmp(c.name.c_str(), className) == 0) return c.procedure;
  }
  return nullptr;
}

bool windowFormatMeets(const PIXELFORMATDESCRIPTOR& request) {
  constexpr DWORD kNeeded = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  return (request.dwFlags & kNeeded) == kNeeded && request.iPixelType == PFD_TYPE_RGBA;
}

}  // namespace windowclasses

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
  if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr) return 0;
  const LPCSTR name = windowClass->lpszClassName;
  if (name == nullptr || windowclasses::isIntegerResource(name) || name[0] == '\0') return 0;
  if (windowclasses::procedureOf(name) != nullptr) return 0;  // taken, in any case
  // Atoms run from 0xC000 to 0xFFFF, the last value 16 bits hold, which leaves room for 16384
  // classes.
  if (classes.size() >= 0x10000 - kFirstClassAtom) return 0;
  classes.push_back({name, windowClass->lpfnWndProc});
  // size() already counts the new entry, so the first class gets 0xC000 and the second 0xC001.
  return static_cast<ATOM>(kFirstClassAtom + classes.size() - 1);
}

HICON LoadIconA(HINSTANCE, LPCSTR name) {
  return windowclasses::isIntegerResource(name) ? &applicationIcon : nullptr;
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) {
  return windowclasses::isIntegerResource(name) ? &arrowCursor : nullptr;
}

HGDIOBJ GetStockObject(int object) { return object >= 0 && object <= 19 ? &stockObject : nullptr; }
