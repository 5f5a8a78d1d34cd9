#include "shell/main_window.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/page_news.h"
#include "platform/report_error.h"
#include "render/gl_frame.h"
#include "shell/frame_loop.h"
#include "shell/level_argument.h"
#include "shell/session_instance.h"
#include "sim/controls.h"
#include "sim/load_level.h"
#include "sim/view_geometry.h"

namespace {

constexpr char kWindowClassName[] = "VeskGlidraxWindow";
constexpr WPARAM kEscapeCharacter = 27;

// Key messages reach the controls with the platform's codes unchanged.
static_assert(VK_LEFT == kKeyLeft && VK_UP == kKeyUp && VK_RIGHT == kKeyRight && VK_F2 == kKeyF2);

void createGame(HWND window) {
  // Without the first level and the ship there is no game: end before any
  // GL set-up, with the window never shown.
  const LoadResult loaded = loadLevel(gameSession);
  if (!loaded.ok()) {
    reportError(loaded.message.c_str());
    std::exit(-1);
  }
  // A game with no picture would pass for one running: end it with 1.
  const std::string glFailure = initGl(window);
  if (!glFailure.empty()) {
    reportError(("glidrax: " + glFailure).c_str());
    std::exit(1);
  }
  startFrameClock();
  resetShip(gameSession);
  pagenews::levelStarted(gameSession.levelNumber, frameClock.lastTick);
}

// The keys the game acts on, from the controls' own tables, and Escape.
void tellGameKeys() {
  std::uint32_t keys[std::size(kControlKeys) + std::size(kViewKeys) + 1];
  std::size_t count = 0;
  for (const std::uint32_t key : kControlKeys) keys[count++] = key;
  for (const ViewKey& key : kViewKeys) keys[count++] = viewKeyCode(key);
  keys[count++] = VK_ESCAPE;
  pagenews::gameKeys(keys, count);
}

std::uint32_t code(WPARAM wParam) { return static_cast<std::uint32_t>(wParam); }

}  // namespace

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      createGame(window);
      return 0;
    case WM_DESTROY:
      releaseGl(window);
      PostQuitMessage(0);
      return 0;
    case WM_PAINT:
      runFrame(window);
      return 0;
    case WM_KEYDOWN:
      onKeyDown(gameSession, code(wParam));
      return 0;
    case WM_KEYUP:
      onKeyUp(gameSession, code(wParam));
      // F2 puts the ship back at the start, between frames.
      if (code(wParam) == kKeyF2) pagenews::attemptStarted(frameClock.lastTick);
      return 0;
    case WM_CHAR:
      if (wParam == kEscapeCharacter) {
        DestroyWindow(window);
      } else {
        onCharKey(gameSession, code(wParam));
      }
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR argumentText, int showState) {
  gameSession.levelNumber = firstLevelNumber(argumentText);
  tellGameKeys();
  pagenews::gameBegins(gameSession.levelNumber);

  WNDCLASSA windowClass{};
  windowClass.style = 0;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = kWindowClassName;
  if (RegisterClassA(&windowClass) == 0) {
    reportError("glidrax: the window class could not be registered");
    return 1;
  }

  // The creation message, and with it the content load, runs inside this call.
  // kWindowSize is the outer size on Windows, title bar and border included;
  // SDL and the browser make the drawing area this size instead.
  HWND window = CreateWindowExA(0, kWindowClassName, captionText, WS_OVERLAPPED, 0, 0, kWindowSize,
                                kWindowSize, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) {
    reportError("glidrax: the game window could not be created");
    return 1;
  }
  ShowWindow(window, showState);
  UpdateWindow(window);  // the first frame is drawn in here

  MSG msg{};
  for (;;) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) break;
    if (got == -1) {
      reportError("glidrax: the window's message queue failed");
      return 1;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
