// The message protocol of the SDL layer against a real X server and GL.

#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl_keys.h"
#include "platform/sdl_window.h"
#include "render/pixel_format.h"

namespace {

using sdlkeys::kKeyAltDownBit;
using sdlkeys::kKeyPreviouslyDownBit;
using sdlkeys::kKeyReleasedBit;

// SetUpTestSuite registers this name once. Two tests spell it in other letter cases, so a new name
// here means new literals there too.
constexpr char kClassName[] = "PlatformTestWindow";

// One call of the window procedure. The key table also uses it for an expected message, with a
// null window and only the flag bits in lParam.
struct Received {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// What the test procedure saw, and how it answers.
std::vector<Received> received;
// What recordingProc answers to WM_CREATE: 0 lets the window live, -1 makes CreateWindowExA
// destroy it and return null.
LRESULT createAnswer = 0;
// Below zero a paint returns normally; from zero up it ends the process with this code, so that 0
// stays usable as an exit code.
int exitCodeOnPaint = -1;

// Records before it answers, so a message sent from inside DefWindowProcA stands after the one
// that caused it, as in WM_CLOSE, WM_DESTROY.
LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  received.push_back({window, message, wParam, lParam});
  switch (message) {
    case WM_CREATE:
      return createAnswer;
    case WM_PAINT:
      if (exitCodeOnPaint >= 0) std::exit(exitCodeOnPaint);
      return 0;
    case WM_CLOSE:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
      return DefWindowProcA(window, message, wParam, lParam);  // as the game leaves them
    default:
      return 0;
  }
}

// Drops handles and parameters, so one comparison checks both the order and the number of
// messages.
std::vector<UINT> messagesOf(const std::vector<Received>& list) {
  std::vector<UINT> numbers;
  for (const Received& r : list) numbers.push_back(r.message);
  return numbers;
}

// SDL and the window class are set up once for the suite, the recorder and the windows anew for
// each test. SDL's event queue is shared by the whole process, so a test has to leave it empty or
// the next one reads its leftovers.
class PlatformMessages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = recordingProc;
    windowClass.lpszClassName = kClassName;
    // Belongs to the suite and not to SetUp: a second registration under the same name answers 0.
    ASSERT_NE(RegisterClassA(&windowClass), 0);
  }

  void SetUp() override {
    // Also wipes the WM_DESTROY messages that the previous test's TearDown caused.
    received.clear();
    createAnswer = 0;
    exitCodeOnPaint = -1;
  }

  void TearDown() override {
    // A test may have destroyed its window already; the second DestroyWindow then just returns 0.
    for (HWND w : windows_) DestroyWindow(w);
    // Pumping first moves the X server's late events into SDL's queue, where the flush can drop
    // them. The other way round they would turn up in the next test.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  // A hidden window whose first paint has been handled, with nothing received.
  HWND makeQuietWindow() {
    HWND w = CreateWindowExA(0, kClassName, "test", WS_OVERLAPPED, 0, 0, 700, 700, nullptr, nullptr,
                             nullptr, nullptr);
    // Not an ASSERT: a fatal assertion returns without a value, which a function returning HWND
    // can't do.
    EXPECT_NE(w, nullptr);
    windows_.push_back(w);
    // A new window has a paint pending. Sending it now keeps it from showing up later as a
    // WM_PAINT the test did not ask for.
    UpdateWindow(w);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    received.clear();
    return w;
  }

  // SDL events name their window by this id. Read it while the window lives: after DestroyWindow a
  // test can use only an id it has kept.
  static Uint32 idOf(HWND w) { return SDL_GetWindowID(sdlWindowOf(w)); }

  // Puts a hand-made key event in SDL's queue. SDL_PushEvent may be called from any thread, so
  // helper threads use this too. The modifiers travel in the event itself; the real keyboard state
  // is not touched.
  static void pushKey(Uint32 windowId, bool down, SDL_Keycode key, Uint16 mod = KMOD_NONE,
                      bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = windowId;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = mod;
    // SDL answers 0 for an event that a filter dropped and a negative number for an error, so only
    // 1 means it was queued.
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }

  // Takes a message without dispatching it, so the procedure records nothing and default handling
  // does not run. Blocks while there is nothing to hand out.
  static MSG next() {
    MSG msg{};
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), msg.message == WM_QUIT ? 0 : 1);
    return msg;
  }

  // The game's loop body: translate, then dispatch.
  static MSG pump() {
    MSG msg = next();
    // For a key that has a character this queues a character message, which the following call
    // returns: a press of A takes two pumps, WM_KEYDOWN and then WM_CHAR.
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return msg;
  }

  // Ends a sequence: a paint asked for now must be the very next message.
  static void expectOnlyPaintLeft(HWND w) {
    // A paint is handed out only when nothing else is queued, so a stray message would come first
    // and fail the check. Asking for one also keeps next() from blocking when the queue is empty,
    // as it should be.
    InvalidateRect(w, nullptr, 0);
    const MSG msg = next();
    EXPECT_EQ(msg.message, WM_PAINT);
    EXPECT_EQ(msg.hwnd, w);
  }

  // Destroyed in TearDown. A test that calls CreateWindowExA itself has to add its window here.
  std::vector<HWND> windows_;
};

TEST_F(PlatformMessages, CreationSendsWmCreateAndMakesAHiddenFixedWindow) {
  HWND w = CreateWindowExA(0, "platformtestwindow", "Caption one", WS_OVERLAPPED, 0, 0, 700, 700,
                           nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  windows_.push_back(w);
  // The first paint is still pending here; creation alone does not send it.
  ASSERT_EQ(messagesOf(received), std::vector<UINT>{WM_CREATE});
  EXPECT_EQ(received[0].window, w);

  SDL_Window* sdlWindow = sdlWindowOf(w);
  ASSERT_NE(sdlWindow, nullptr);
  const Uint32 flags = SDL_GetWindowFlags(sdlWindow);
  EXPECT_TRUE(flags & SDL_WINDOW_HIDDEN);
  EXPECT_TRUE(flags & SDL_WINDOW_OPENGL);
  EXPECT_FALSE(flags & SDL_WINDOW_RESIZABLE);
  // Start values that differ from the expected ones, so a query that writes nothing fails the
  // test.
  int x = -1, y = -1, width = 0, height = 0;
  SDL_GetWindowPosition(sdlWindow, &x, &y);
  SDL_GetWindowSize(sdlWindow, &width, &height);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(width, 700);
  EXPECT_EQ(height, 700);
  EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), "Caption one");
  EXPECT_EQ(SetWindowTextA(w, "Caption two FPS:12.50"), 1);
  EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), "Caption two FPS:12.50");

  ShowWindow(w, SW_SHOWDEFAULT);
  EXPECT_TRUE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_SHOWN);
}

TEST_F(PlatformMessages, CreationRefusedByTheProcedureDestroysTheWindow) {
  createAnswer = -1;
  EXPECT_EQ(
      CreateWindowExA(0, kClassName, "t", 0, 0, 0, 700, 700, nullptr, nullptr, nullptr, nullptr),
      nullptr);
  // The procedure has seen WM_CREATE, so it gets the matching WM_DESTROY before creation returns
  // null.
  EXPECT_EQ(messagesOf(received), (std::vector<UINT>{WM_CREATE, WM_DESTROY}));
  received.clear();
  // An unknown class fails before there is a window, so the procedure hears nothing.
  EXPECT_EQ(
      CreateWindowExA(0, "NoSuchClass", "t", 0, 0, 0, 700, 700, nullptr, nullptr, nullptr, nullptr),
      nullptr);
  EXPECT_TRUE(received.empty());
}

TEST_F(PlatformMessages, RegisterClassRefusesDuplicatesAndIncompleteClasses) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = recordingProc;
  windowClass.lpszClassName = "PLATFORMTESTWINDOW";  // names ignore case
  EXPECT_EQ(RegisterClassA(&windowClass), 0);
  windowClass.lpszClassName = nullptr;
  EXPECT_EQ(RegisterClassA(&windowClass), 0);
  windowClass.lpszClassName = "OtherTestWindow";
  windowClass.lpfnWndProc = nullptr;
  EXPECT_EQ(RegisterClassA(&windowClass), 0);
  EXPECT_EQ(RegisterClassA(nullptr), 0);
  // With name and procedure both present the same struct is accepted, which shows that the
  // refusals above came from the missing parts.
  windowClass.lpfnWndProc = recordingProc;
  EXPECT_NE(RegisterClassA(&windowClass), 0);
}

TEST_F(PlatformMessages, UpdateWindowSendsThePendingPaintOnce) {
  HWND w =
      CreateWindowExA(0, kClassName, "t", 0, 0, 0, 700, 700, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  windows_.push_back(w);
  ShowWindow(w, SW_SHOWDEFAULT);
  EXPECT_EQ(messagesOf(received), std::vector<UINT>{WM_CREATE});
  EXPECT_EQ(UpdateWindow(w), 1);
  EXPECT_EQ(messagesOf(received), (std::vector<UINT>{WM_CREATE, WM_PAINT}));
  // With no paint pending the call still succeeds but sends nothing.
  EXPECT_EQ(UpdateWindow(w), 1);
  EXPECT_EQ(received.size(), 2u);
}

TEST_F(PlatformMessages, AnInvalidatedWindowIsPaintedOnlyWhenNothingElseIsQueued) {
  HWND w = makeQuietWindow();
  const Uint32 id = idOf(w);
  // Asked for before the keys are pushed, yet handed out after them: a paint has no place in the
  // queue's order.
  InvalidateRect(w, nullptr, 0);
  pushKey(id, true, SDLK_UP);
  pushKey(id, false, SDLK_UP);
  EXPECT_EQ(next().message, WM_KEYDOWN);
  EXPECT_EQ(next().message, WM_KEYUP);
  EXPECT_EQ(next().message, WM_PAINT);
  // Handing out the paint settles it: the loop waits for input, no second paint.
  std::thread later([id] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pushKey(id, true, SDLK_UP);
  });
  // Were the paint still pending, this would return WM_PAINT at once instead of waiting for the
  // thread's key.
  const MSG afterPaint = next();
  later.join();
  EXPECT_EQ(afterPaint.message, WM_KEYDOWN);
  expectOnlyPaintLeft(w);
}

TEST_F(PlatformMessages, GetMessageSleepsUntilSomethingArrives) {
  HWND w = makeQuietWindow();
  const Uint32 id = idOf(w);
  std::thread later([id] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    pushKey(id, true, SDLK_LEFT);
  });
  std::timespec cpuBefore{};
  // This clock adds up the processor time of all the process's threads and stands still while they
  // sleep.
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuBefore);
  const auto wallBefore = std::chrono::steady_clock::now();
  const MSG msg = next();
  const auto wall = std::chrono::steady_clock::now() - wallBefore;
  std::timespec cpuAfter{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuAfter);
  later.join();
  EXPECT_EQ(msg.message, WM_KEYDOWN);
  EXPECT_EQ(msg.wParam, VK_LEFT);
  // A loop that polls would burn the whole wait on the processor.
  const double cpuSeconds =
      (cpuAfter.tv_sec - cpuBefore.tv_sec) + (cpuAfter.tv_nsec - cpuBefore.tv_nsec) * 1e-9;
  const double wallSeconds = std::chrono::duration<double>(wall).count();
  // The key comes after 400 ms; the bound leaves 100 ms of slack.
  EXPECT_GE(wallSeconds, 0.3);
  // For a wait of 0.4 s this allows less than 0.1 s of processor time, while a busy loop would use
  // close to 0.4 s.
  EXPECT_LT(cpuSeconds, wallSeconds / 4);
}

TEST_F(PlatformMessages, PostQuitMessageEndsTheLoopOnceWithItsCode) {
  HWND w = makeQuietWindow();
  pushKey(idOf(w), true, SDLK_a);
  MSG key = next();
  TranslateMessage(&key);  // its character is queued before the quit
  PostQuitMessage(7);
  // The quit waits behind messages already queued, so the character is not lost.
  EXPECT_EQ(next().message, WM_CHAR);
  MSG quit{};
  // Called directly because the return value matters: 0 is what ends a message loop.
  EXPECT_EQ(GetMessageA(&quit, nullptr, 0, 0), 0);
  EXPECT_EQ(quit.message, WM_QUIT);
  EXPECT_EQ(quit.wParam, 7u);
  // The quit was used up by that one call; messages flow again afterwards.
  expectOnlyPaintLeft(w);
}

TEST_F(PlatformMessages, DestroyWindowSendsWmDestroyAndDropsTheWindowsMessages) {
  HWND gone = makeQuietWindow();
  const Uint32 goneId = idOf(gone);
  pushKey(goneId, true, SDLK_a);
  MSG key = next();
  TranslateMessage(&key);  // a WM_CHAR for it is now queued
  received.clear();

  EXPECT_EQ(DestroyWindow(gone), 1);
  EXPECT_EQ(messagesOf(received), std::vector<UINT>{WM_DESTROY});
  EXPECT_EQ(SDL_GetWindowFromID(goneId), nullptr);
  // From here on the handle is stale, and each call has to refuse it with 0 or null rather than
  // reach the procedure.
  EXPECT_EQ(DestroyWindow(gone), 0);
  EXPECT_EQ(UpdateWindow(gone), 0);
  EXPECT_EQ(GetWindowDC(gone), nullptr);
  EXPECT_EQ(DispatchMessageA(&key), 0);
  EXPECT_EQ(received.size(), 1u);

  // A second window makes the queue readable again: neither the old WM_CHAR nor a key event with
  // the old id may come out before its paint.
  HWND other = makeQuietWindow();
  pushKey(goneId, false, SDLK_a);
  expectOnlyPaintLeft(other);
}

TEST_F(PlatformMessages, ACloseRequestReachesTheProcedureOnceAndDefaultHandlingDestroys) {
  HWND w = makeQuietWindow();
  SDL_Event quit{};
  quit.type = SDL_QUIT;  // what SIGINT and SIGTERM turn into
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  // SDL_QUIT names no window, yet the message is addressed to w. It is not dispatched, so the
  // window survives for the second half.
  MSG close = next();
  EXPECT_EQ(close.message, WM_CLOSE);
  EXPECT_EQ(close.hwnd, w);
  expectOnlyPaintLeft(w);

  // The window manager's close button.
  SDL_Event windowClose{};
  windowClose.type = SDL_WINDOWEVENT;
  windowClose.window.event = SDL_WINDOWEVENT_CLOSE;
  windowClose.window.windowID = idOf(w);
  ASSERT_EQ(SDL_PushEvent(&windowClose), 1);
  received.clear();
  // Dispatched this time: recordingProc hands WM_CLOSE to DefWindowProcA, which destroys the
  // window before pump returns.
  close = pump();
  EXPECT_EQ(close.message, WM_CLOSE);
  EXPECT_EQ(messagesOf(received), (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
  EXPECT_EQ(GetWindowDC(w), nullptr);
}

TEST_F(PlatformMessages, AltF4ClosesThroughTheDefaultHandling) {
  HWND w = makeQuietWindow();
  pushKey(idOf(w), true, SDLK_F4, KMOD_LALT);
  pump();
  // One pump gives all three, since default handling sends WM_CLOSE and WM_DESTROY straight to the
  // procedure instead of queueing them.
  EXPECT_EQ(messagesOf(received), (std::vector<UINT>{WM_SYSKEYDOWN, WM_CLOSE, WM_DESTROY}));
}

// The arguments of one pushKey call. The modifiers are those in force at the event, so the release
// of Alt itself carries KMOD_NONE.
struct KeyEvent {
  bool down;
  SDL_Keycode key;
  Uint16 mod;
  bool repeat;
};

struct KeyCase {
  const char* what;
  std::vector<KeyEvent> events;
  std::vector<Received> expected;  // window left out; lParam: only the flag bits checked
};

TEST_F(PlatformMessages, KeyEventsBecomeKeyAndCharacterMessages) {
  const LPARAM up = kKeyPreviouslyDownBit | kKeyReleasedBit;
  // A character message carries the flags of its key-down, so the repeated 's' has the
  // previously-down bit as well. Alt's own release lacks the Alt-down bit but is still a
  // WM_SYSKEYUP.
  const std::vector<KeyCase> cases = {
      {"a press and release",
       {{true, SDLK_a, KMOD_NONE, false}, {false, SDLK_a, KMOD_NONE, false}},
       {{nullptr, WM_KEYDOWN, 'A', 0}, {nullptr, WM_CHAR, 'a', 0}, {nullptr, WM_KEYUP, 'A', up}}},
      {"shifted and caps-locked letters",
       {{true, SDLK_a, KMOD_LSHIFT, false}, {true, SDLK_z, KMOD_CAPS, false}},
       {{nullptr, WM_KEYDOWN, 'A', 0},
        {nullptr, WM_CHAR, 'A', 0},
        {nullptr, WM_KEYDOWN, 'Z', 0},
        {nullptr, WM_CHAR, 'Z', 0}}},
      {"a held key repeats its key-down and character",
       {{true, SDLK_s, KMOD_NONE, false},
        {true, SDLK_s, KMOD_NONE, true},
        {false, SDLK_s, KMOD_NONE, false}},
       {{nullptr, WM_KEYDOWN, 'S', 0},
        {nullptr, WM_CHAR, 's', 0},
        {nullptr, WM_KEYDOWN, 'S', kKeyPreviouslyDownBit},
        {nullptr, WM_CHAR, 's', kKeyPreviouslyDownBit},
        {nullptr, WM_KEYUP, 'S', up}}},
      {"escape gives character 27",
       {{true, SDLK_ESCAPE, KMOD_NONE, false}},
       {{nullptr, WM_KEYDOWN, VK_ESCAPE, 0}, {nullptr, WM_CHAR, 27, 0}}},
      {"arrows and F2 give no character",
       {{true, SDLK_UP, KMOD_NONE, false},
        {false, SDLK_UP, KMOD_NONE, false},
        {true, SDLK_F2, KMOD_NONE, false},
        {false, SDLK_F2, KMOD_NONE, false}},
       {{nullptr, WM_KEYDOWN, VK_UP, 0},
        {nullptr, WM_KEYUP, VK_UP, up},
        {nullptr, WM_KEYDOWN, VK_F2, 0},
        {nullptr, WM_KEYUP, VK_F2, up}}},
      {"ctrl+c gives character 3",
       {{true, SDLK_c, KMOD_LCTRL, false}},
       {{nullptr, WM_KEYDOWN, 'C', 0}, {nullptr, WM_CHAR, 3, 0}}},
      {"keys with alt held are system keys",
       {{true, SDLK_LALT, KMOD_LALT, false},
        {true, SDLK_x, KMOD_LALT, false},
        {false, SDLK_x, KMOD_LALT, false},
        {false, SDLK_LALT, KMOD_NONE, false}},
       {{nullptr, WM_SYSKEYDOWN, VK_MENU, kKeyAltDownBit},
        {nullptr, WM_SYSKEYDOWN, 'X', kKeyAltDownBit},
        {nullptr, WM_SYSCHAR, 'x', kKeyAltDownBit},
        {nullptr, WM_SYSKEYUP, 'X', kKeyAltDownBit | up},
        {nullptr, WM_SYSKEYUP, VK_MENU, up}}},
      {"F10 is a system key",
       {{true, SDLK_F10, KMOD_NONE, false}, {false, SDLK_F10, KMOD_NONE, false}},
       {{nullptr, WM_SYSKEYDOWN, VK_F10, 0}, {nullptr, WM_SYSKEYUP, VK_F10, up}}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    HWND w = makeQuietWindow();
    // All events are queued before the first pump, yet each character must follow its own
    // key-down: for a press and release, WM_CHAR comes between WM_KEYDOWN and WM_KEYUP.
    for (const KeyEvent& e : c.events) pushKey(idOf(w), e.down, e.key, e.mod, e.repeat);
    for (const Received& expected : c.expected) {
      const MSG msg = pump();
      EXPECT_EQ(msg.hwnd, w);
      EXPECT_EQ(msg.message, expected.message);
      EXPECT_EQ(msg.wParam, expected.wParam);
      // The rest of lParam, such as the scan code, is left unchecked apart from the repeat count.
      const LPARAM flagBits = kKeyAltDownBit | kKeyPreviouslyDownBit | kKeyReleasedBit;
      EXPECT_EQ(msg.lParam & flagBits, expected.lParam);
      EXPECT_EQ(msg.lParam & sdlkeys::kKeyRepeatCountMask, 1);  // repeat count
    }
    expectOnlyPaintLeft(w);
  }
}

// SDL reports typed text next to the key press. The character already comes from TranslateMessage,
// so passing the text on as well would type each letter twice.
TEST_F(PlatformMessages, TextInputEventsAddNoSecondCharacter) {
  HWND w = makeQuietWindow();
  pushKey(idOf(w), true, SDLK_a);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = idOf(w);
  text.text.text[0] = 'a';
  ASSERT_EQ(SDL_PushEvent(&text), 1);
  EXPECT_EQ(pump().message, WM_KEYDOWN);
  const MSG ch = pump();
  EXPECT_EQ(ch.message, WM_CHAR);
  EXPECT_EQ(ch.wParam, 'a');
  expectOnlyPaintLeft(w);
}

TEST_F(PlatformMessages, ARealKeyPressGivesExactlyOneCharacter) {
  if (std::system("command -v xdotool > /dev/null") != 0) GTEST_SKIP() << "no xdotool";
  HWND w = makeQuietWindow();
  // xdotool types into the window that has the keyboard focus, which a hidden window can't have.
  ShowWindow(w, SW_SHOWDEFAULT);
  ASSERT_EQ(std::system("xdotool key a"), 0);
  // Should the key never arrive, a close request ends the wait.
  std::atomic<bool> done{false};
  // Waits at most 200 times 50 ms, about 10 s. It looks at the flag between naps, so the join
  // after a success takes about 50 ms at most.
  std::thread watchdog([&done] {
    for (int i = 0; i < 200 && !done; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (done) return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  std::vector<MSG> keyMessages;
  for (;;) {
    MSG msg{};
    GetMessageA(&msg, nullptr, 0, 0);
    TranslateMessage(&msg);
    if (msg.message == WM_PAINT) continue;  // showing the window exposes it
    keyMessages.push_back(msg);
    // WM_CLOSE comes from the watchdog; the count below then fails instead of the test hanging.
    if (msg.message == WM_KEYUP || msg.message == WM_CLOSE) break;
  }
  done = true;
  // Join before any ASSERT can return: destroying a thread that is still joinable ends the
  // process.
  watchdog.join();
  ASSERT_EQ(keyMessages.size(), 3u);
  EXPECT_EQ(keyMessages[0].message, WM_KEYDOWN);
  EXPECT_EQ(keyMessages[0].wParam, 'A');
  EXPECT_EQ(keyMessages[1].message, WM_CHAR);
  EXPECT_EQ(keyMessages[1].wParam, 'a');
  EXPECT_EQ(keyMessages[2].message, WM_KEYUP);
}

TEST_F(PlatformMessages, TheWindowGivesADoubleBufferedLegacyContextWithDepth) {
  HWND w = makeQuietWindow();
  HDC dc = GetWindowDC(w);
  ASSERT_NE(dc, nullptr);

  PIXELFORMATDESCRIPTOR pfd = gamePixelFormatRequest();
  // Takes away one required flag at a time, so each refusal has a single cause.
  for (DWORD missing : {PFD_DRAW_TO_WINDOW, PFD_SUPPORT_OPENGL, PFD_DOUBLEBUFFER}) {
    PIXELFORMATDESCRIPTOR lacking = pfd;
    lacking.dwFlags &= ~missing;
    EXPECT_EQ(ChoosePixelFormat(dc, &lacking), 0) << "without flag " << missing;
  }
  PIXELFORMATDESCRIPTOR colourIndex = pfd;
  colourIndex.iPixelType = 1;
  EXPECT_EQ(ChoosePixelFormat(dc, &colourIndex), 0);
  const int format = ChoosePixelFormat(dc, &pfd);
  EXPECT_EQ(format, 1);
  EXPECT_EQ(SetPixelFormat(dc, format, &pfd), 1);

  HGLRC context = wglCreateContext(dc);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);  // creating does not bind
  ASSERT_EQ(wglMakeCurrent(dc, context), 1);

  GLint depthBits = 0;
  GLboolean doubleBuffered = GL_FALSE;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
  EXPECT_GT(depthBits, 0);
  EXPECT_EQ(doubleBuffered, GL_TRUE);
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // GL sets the viewport to the window's size when a context is first made current, so this
  // measures the drawable.
  EXPECT_EQ(viewport[2], 700);
  EXPECT_EQ(viewport[3], 700);

  // Immediate mode needs a legacy context: draw a quad and read it back.
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor3ub(255, 255, 0);
  glBegin(GL_QUADS);
  glVertex3d(-0.5, -0.5, 0);
  glVertex3d(0.5, -0.5, 0);
  glVertex3d(0.5, 0.5, 0);
  glVertex3d(-0.5, 0.5, 0);
  glEnd();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  unsigned char centre[4] = {}, corner[4] = {};
  // The quad covers -0.5 to 0.5, which on 700 pixels is 175 to 525: 350 lies inside it and 10
  // outside. Read before SwapBuffers, after which the back buffer's contents are undefined.
  glReadPixels(350, 350, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre);
  glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner);
  EXPECT_EQ(centre[0], 255);
  EXPECT_EQ(centre[1], 255);
  EXPECT_EQ(centre[2], 0);
  EXPECT_EQ(corner[0], 0);
  EXPECT_EQ(SwapBuffers(dc), 1);

  EXPECT_EQ(wglMakeCurrent(nullptr, nullptr), 1);
  EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
  EXPECT_EQ(ReleaseDC(w, dc), 1);
  EXPECT_EQ(ReleaseDC(w, nullptr), 0);
}

TEST_F(PlatformMessages, ExitFromInsideAFrameEndsTheProcessWithItsCode) {
  // Runs the test binary afresh for the child instead of going on from a fork, which would share
  // the parent's X connection.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The exit code is armed last, so std::exit runs inside UpdateWindow with a context made
  // current. If no paint came, the block would run to its end and the test would fail.
  EXPECT_EXIT(
      {
        HWND w = CreateWindowExA(0, kClassName, "t", 0, 0, 0, 700, 700, nullptr, nullptr, nullptr,
                                 nullptr);
        HDC dc = GetWindowDC(w);
        PIXELFORMATDESCRIPTOR pfd = gamePixelFormatRequest();
        SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd);
        wglMakeCurrent(dc, wglCreateContext(dc));
        ShowWindow(w, SW_SHOWDEFAULT);
        exitCodeOnPaint = 3;
        UpdateWindow(w);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
