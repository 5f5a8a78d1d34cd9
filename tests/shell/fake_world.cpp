/*
 * Stands in for the game, rendering and platform functions that the shell calls, so that its
 * start-up, message loop and window procedure run with no display, GL or clock. Many of the fakes
 * write their name and arguments to one shared log and answer from variables that a test sets
 * beforehand. Creating, updating, dispatching and destroying call back into the window procedure
 * at once, so the shell's handlers run nested as on a real system. All this state is global: call
 * reset() before each test.
 */
#include "tests/shell/fake_world.h"

#include <cstring>

#include "render/gl_frame.h"
#include "render/render_target.h"
#include "shell/frame_loop.h"
#include "shell/main_window.h"
#include "sim/controls.h"

namespace fake {

// One log for all groups of fakes, in call order, so a test can check that one call came before
// another. Arguments follow the name after a space, as in "Sleep 5".
std::vector<std::string> calls;
std::deque<std::uint32_t> ticks;
StepResult stepResult;
LoadResult loadResult;
ATOM registerAnswer = 1;
std::string glFailure;
std::deque<QueuedMessage> queue;
WNDCLASSA registeredClass{};
std::string createdCaption;
DWORD createdStyle = 0;
int createdX = 0, createdY = 0, createdWidth = 0, createdHeight = 0;

namespace {
// Only its address is used, as a window handle that is not null.
char windowObject;
std::uint32_t lastTick = 0;
bool quitPosted = false;
int quitCode = 0;

void record(std::string call) { calls.push_back(std::move(call)); }
}  // namespace

HWND window() { return reinterpret_cast<HWND>(&windowObject); }

void reset() {
  calls.clear();
  ticks.clear();
  lastTick = 0;
  stepResult = StepResult{};
  loadResult = LoadResult{LoadStatus::Loaded, ""};
  registerAnswer = 1;
  glFailure.clear();
  queue.clear();
  registeredClass = WNDCLASSA{};
  createdCaption.clear();
  quitPosted = false;
  quitCode = 0;
  // The shell's own state of the run, as at program start.
  frameClock = FrameClock{};
  std::strcpy(captionText, GLIDRAX_GAME_TITLE);
}

std::vector<std::string> callsStartingWith(const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& call : calls) {
    // rfind from position 0 can match only at the start, so this is a prefix test: "onKeyDown"
    // finds "onKeyDown 37".
    if (call.rfind(prefix, 0) == 0) found.push_back(call);
  }
  return found;
}

}  // namespace fake

using fake::record;

// Flight core and content.
StepResult stepFlight(GameSession&, std::int32_t dtMs) {
  record("stepFlight " + std::to_string(dtMs));
  return fake::stepResult;
}
void resetShip(GameSession&) { record("resetShip"); }
LoadResult loadLevel(GameSession& session) {
  record("loadLevel " + std::to_string(session.levelNumber));
  return fake::loadResult;
}
void onKeyDown(GameSession&, std::uint32_t key) { record("onKeyDown " + std::to_string(key)); }
void onKeyUp(GameSession&, std::uint32_t key) { record("onKeyUp " + std::to_string(key)); }
void onCharKey(GameSession&, std::uint32_t ch) { record("onCharKey " + std::to_string(ch)); }

// Rendering.
RenderTarget renderTarget;
std::string initGl(HWND) {
  record("initGl");
  return fake::glFailure;
}
void renderFrame(const GameSession&) { record("renderFrame"); }
void releaseGl(HWND) { record("releaseGl"); }

// Platform.
DWORD GetTickCount() {
  // Each call uses up one tick and the last one then repeats: 100 and 116 queued give 100, 116,
  // 116. After a reset with none queued the clock reads 0.
  if (!fake::ticks.empty()) {
    fake::lastTick = fake::ticks.front();
    fake::ticks.pop_front();
  }
  return fake::lastTick;
}
void Sleep(DWORD milliseconds) { record("Sleep " + std::to_string(milliseconds)); }
BOOL SetWindowTextA(HWND, LPCSTR text) {
  record(std::string("SetWindowTextA ") + text);
  return 1;
}
BOOL InvalidateRect(HWND, const RECT* rect, BOOL erase) {
  record(std::string("InvalidateRect ") + (rect == nullptr ? "whole" : "part") + " " +
         std::to_string(erase));
  return 1;
}
ATOM RegisterClassA(const WNDCLASSA* windowClass) {
  record("RegisterClassA");
  // Kept because CreateWindowExA calls the procedure stored here; the class has to be registered
  // first.
  fake::registeredClass = *windowClass;
  return fake::registerAnswer;
}
HICON LoadIconA(HINSTANCE, LPCSTR) { return nullptr; }
HCURSOR LoadCursorA(HINSTANCE, LPCSTR) { return nullptr; }
HGDIOBJ GetStockObject(int) { return nullptr; }
HWND CreateWindowExA(DWORD, LPCSTR, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND, HMENU, HINSTANCE, void*) {
  record("CreateWindowExA");
  fake::createdCaption = windowName;
  fake::createdStyle = style;
  fake::createdX = x;
  fake::createdY = y;
  fake::createdWidth = width;
  fake::createdHeight = height;
  // Sent before the handle is returned, so the shell handles WM_CREATE while its creation call is
  // still running. The answer is ignored.
  fake::registeredClass.lpfnWndProc(fake::window(), WM_CREATE, 0, 0);
  return fake::window();
}
BOOL ShowWindow(HWND, int) {
  record("ShowWindow");
  return 0;
}
BOOL UpdateWindow(HWND window) {
  record("UpdateWindow");
  // Paints on each call, without asking whether a paint is pending.
  windowProc(window, WM_PAINT, 0, 0);
  return 1;
}
BOOL GetMessageA(MSG* msg, HWND, UINT, UINT) {
  // Looked at before the queue, so messages still queued are not handed out after a quit. The flag
  // stays set until reset().
  if (fake::quitPosted) {
    *msg = MSG{};
    msg->message = WM_QUIT;
    msg->wParam = static_cast<WPARAM>(fake::quitCode);
    return 0;
  }
  // Never blocks: an empty queue yields paints without end, so a loop under test stops only on a
  // posted quit or on a queued answer that ends it.
  if (fake::queue.empty()) {
    // Nothing else queued: the pending paint.
    *msg = MSG{};
    msg->hwnd = fake::window();
    msg->message = WM_PAINT;
    return 1;
  }
  const fake::QueuedMessage next = fake::queue.front();
  fake::queue.pop_front();
  *msg = next.msg;
  // The test picks the return value along with the message, so it can also play a failing
  // GetMessageA.
  return next.answer;
}
BOOL TranslateMessage(const MSG*) { return 0; }
LRESULT DispatchMessageA(const MSG* msg) {
  return windowProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
LRESULT DefWindowProcA(HWND, UINT message, WPARAM, LPARAM) {
  record("DefWindowProcA " + std::to_string(message));
  // No other fake has 77 as its fixed answer, so getting it back from the window procedure shows
  // that the default result was passed on.
  return 77;
}
BOOL DestroyWindow(HWND window) {
  record("DestroyWindow");
  windowProc(window, WM_DESTROY, 0, 0);
  return 1;
}
void PostQuitMessage(int exitCode) {
  record("PostQuitMessage " + std::to_string(exitCode));
  fake::quitPosted = true;
  fake::quitCode = exitCode;
}
HDC GetWindowDC(HWND) { return nullptr; }
int ReleaseDC(HWND, HDC) { return 1; }
int ChoosePixelFormat(HDC, const PIXELFORMATDESCRIPTOR*) { return 1; }
BOOL SetPixelFormat(HDC, int, const PIXELFORMATDESCRIPTOR*) { return 1; }
HGLRC wglCreateContext(HDC) { return nullptr; }
BOOL wglMakeCurrent(HDC, HGLRC) { return 1; }
BOOL SwapBuffers(HDC) { return 1; }
