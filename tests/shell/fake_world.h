// Stand-ins for everything the shell calls (platform, flight core, content,
// rendering), so the frame loop and the window procedure run in a test and
// every call they make is recorded in order.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "content/level_files.h"
#include "platform/platform.h"
#include "sim/game_session.h"
#include "sim/load_level.h"

namespace fake {

// Every call, in order, as "name argument...".
extern std::vector<std::string> calls;
// GetTickCount answers these in turn, then keeps answering the last one.
extern std::deque<std::uint32_t> ticks;
// What the next stepFlight, loadLevel and RegisterClassA answer.
extern StepResult stepResult;
extern LoadResult loadResult;
extern ATOM registerAnswer;
// What initGl answers: "" for a set-up that worked.
extern std::string glFailure;
// GetMessageA answers these in turn: a message, or -1 for a failed queue.
struct QueuedMessage {
  BOOL answer;
  MSG msg;
};
extern std::deque<QueuedMessage> queue;
// The class and window as the shell asked for them.
extern WNDCLASSA registeredClass;
extern std::string createdCaption;
extern DWORD createdStyle;
extern int createdX, createdY, createdWidth, createdHeight;

HWND window();
// Everything above, and the shell's clock and caption, as at program start.
void reset();
// The calls whose names start with `prefix`, in order.
std::vector<std::string> callsStartingWith(const std::string& prefix);

}  // namespace fake
