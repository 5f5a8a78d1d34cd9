/*
 * Runs WinMain and windowProc against the fake platform, with a scripted message queue standing in
 * for the player. Start-up, message handling and shutdown are judged by the order of the recorded
 * calls and by the exit code. Failures that return from WinMain are checked in this process with
 * captured standard error; those that exit from within it need a child process.
 */
#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/frame_timing.h"
#include "shell/session_instance.h"
#include "sim/controls.h"
#include "sim/view_geometry.h"
#include "tests/shell/fake_world.h"

namespace {

using Calls = std::vector<std::string>;

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::reset();
    // The session is a global that WinMain plays on, so it is renewed here to keep one test's
    // level and keys out of the next.
    gameSession = GameSession{};
  }

  static MSG message(UINT number, WPARAM wParam) {
    MSG msg{};
    msg.hwnd = fake::window();
    msg.message = number;
    msg.wParam = wParam;
    return msg;
  }
};

// The Escape key-down is passed on like other keys; it is the character 27 that destroys the
// window, and it does not reach onCharKey.
TEST_F(MainWindow, ARunFromStartToEscape) {
  fake::queue = {{1, message(WM_KEYDOWN, VK_UP)},
                 {1, message(WM_KEYUP, VK_UP)},
                 {1, message(WM_CHAR, 'a')},
                 {1, message(WM_KEYDOWN, VK_ESCAPE)},
                 {1, message(WM_CHAR, 27)}};
  // WinMain takes its command line as a writable char pointer, so a string literal cannot be
  // passed directly.
  char argument[] = "4";
  const int exitCode = WinMain(nullptr, nullptr, argument, SW_SHOWDEFAULT);
  EXPECT_EQ(exitCode, 0);

  EXPECT_EQ(std::string(fake::registeredClass.lpszClassName), "VeskGlidraxWindow");
  EXPECT_EQ(fake::registeredClass.style, 0u);
  EXPECT_EQ(fake::registeredClass.lpfnWndProc, &windowProc);
  EXPECT_EQ(fake::createdCaption, GLIDRAX_GAME_TITLE);
  EXPECT_EQ(fake::createdStyle, WS_OVERLAPPED);
  EXPECT_EQ(fake::createdX, 0);
  EXPECT_EQ(fake::createdY, 0);
  EXPECT_EQ(fake::createdWidth, kWindowSize);
  EXPECT_EQ(fake::createdHeight, kWindowSize);

  // Stepping and drawing are left out: the frame loop's own tests cover them.
  Calls shell;
  for (const std::string& call : fake::calls) {
    // rfind with position 0 matches only at the start of the string, which makes it a prefix test.
    if (call.rfind("stepFlight", 0) != 0 && call.rfind("renderFrame", 0) != 0 &&
        call.rfind("InvalidateRect", 0) != 0 && call.rfind("Sleep", 0) != 0) {
      shell.push_back(call);
    }
  }
  const std::string up = std::to_string(kKeyUp);
  // The order matters: the level is loaded before GL is set up, the ship is reset before the
  // window is shown, and GL is released before the quit message is posted.
  EXPECT_EQ(shell,
            (Calls{"RegisterClassA", "CreateWindowExA", "loadLevel 4", "initGl", "resetShip",
                   "ShowWindow", "UpdateWindow", "onKeyDown " + up, "onKeyUp " + up, "onCharKey 97",
                   "onKeyDown 27", "DestroyWindow", "releaseGl", "PostQuitMessage 0"}));
  // The first frame runs inside UpdateWindow, before any message is taken.
  const auto at = [](const std::string& call) {
    // A call that was never made gets the index one past the end, so a missing first step fails
    // the second comparison below.
    return std::find(fake::calls.begin(), fake::calls.end(), call) - fake::calls.begin();
  };
  EXPECT_LT(at("UpdateWindow"), at("stepFlight 0"));
  EXPECT_LT(at("stepFlight 0"), at("onKeyDown " + up));
}

TEST_F(MainWindow, NoLevelNumberOnTheCommandLineStartsAtLevelOne) {
  fake::queue = {{1, message(WM_CHAR, 27)}};
  char argument[] = "";
  EXPECT_EQ(WinMain(nullptr, nullptr, argument, SW_SHOWDEFAULT), 0);
  EXPECT_EQ(fake::callsStartingWith("loadLevel"), Calls{"loadLevel 1"});
}

// RegisterClassA reports failure by answering 0. The exact call list shows that neither a window
// nor a level was attempted afterwards.
TEST_F(MainWindow, AClassThatCannotBeRegisteredEndsWithOneAndNoWindow) {
  fake::registerAnswer = 0;
  char argument[] = "";
  testing::internal::CaptureStderr();
  EXPECT_EQ(WinMain(nullptr, nullptr, argument, SW_SHOWDEFAULT), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "glidrax: the window class could not be registered\n");
  EXPECT_EQ(fake::calls, Calls{"RegisterClassA"});
}

// Status 3 would mean that WinMain returned instead of exiting at the failed set-up.
TEST_F(MainWindow, AGlSetUpThatFailsEndsWithOneBeforeTheWindowIsShown) {
  fake::glFailure = "the OpenGL context could not be created";
  char argument[] = "";
  EXPECT_EXIT(
      {
        WinMain(nullptr, nullptr, argument, SW_SHOWDEFAULT);
        std::exit(3);
      },
      ::testing::ExitedWithCode(1), "^glidrax: the OpenGL context could not be created\n$");
}

// The loader's message is printed as it stands, without the program-name prefix, and the status
// 255 is -1 cut to eight bits.
TEST_F(MainWindow, AFirstLevelThatCannotBeLoadedEndsBeforeAnyGlSetUp) {
  fake::loadResult = LoadResult{LoadStatus::LevelMissing, "level7.level: cannot open the file"};
  char argument[] = "7";
  EXPECT_EXIT(
      {
        WinMain(nullptr, nullptr, argument, SW_SHOWDEFAULT);
        for (const std::string& call : fake::calls) std::fprintf(stderr, "%s\n", call.c_str());
        std::exit(3);
      },
      ::testing::ExitedWithCode(255), "^level7.level: cannot open the file\n$");
}

TEST_F(MainWindow, AFailingMessageQueueEndsWithAnErrorCode) {
  // GetMessageA answers -1 on an error, which is nonzero, so a loop testing only for zero would
  // carry on with an unfilled message.
  fake::queue = {{-1, MSG{}}};
  char argument[] = "";
  testing::internal::CaptureStderr();
  const int exitCode = WinMain(nullptr, nullptr, argument, SW_SHOWDEFAULT);
  const std::string error = testing::internal::GetCapturedStderr();
  EXPECT_NE(exitCode, 0);
  EXPECT_NE(error.find("message queue"), std::string::npos) << error;
}

TEST_F(MainWindow, OtherMessagesGoToTheDefaultHandlingWithItsAnswer) {
  for (UINT number : {WM_CLOSE, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR}) {
    fake::calls.clear();
    // The 77 is the default handling's answer, which windowProc must hand back unchanged; the key
    // messages it handles itself answer 0.
    EXPECT_EQ(windowProc(fake::window(), number, VK_F10, 0), 77);
    EXPECT_EQ(fake::calls, Calls{"DefWindowProcA " + std::to_string(number)});
  }
  fake::calls.clear();
  EXPECT_EQ(windowProc(fake::window(), WM_CHAR, 'c', 0), 0);
  EXPECT_EQ(windowProc(fake::window(), WM_KEYUP, VK_F2, 0), 0);
  // An exact match also rules out a DefWindowProcA call for handled keys.
  EXPECT_EQ(fake::calls, (Calls{"onCharKey 99", "onKeyUp " + std::to_string(kKeyF2)}));
}

}  // namespace
