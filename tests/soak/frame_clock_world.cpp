/*
 * Defines the platform, flight and drawing functions that the frame loop links against, all
 * sharing the state in clockworld. Within a frame, time moves only in Sleep and renderFrame.
 */
#include "tests/soak/frame_clock_world.h"

#include "platform/platform.h"
#include "render/gl_frame.h"
#include "sim/game_session.h"

namespace clockworld {

std::uint64_t now = 0;
std::uint64_t drawMs = 0;
std::uint64_t sleptMs = 0;
std::int32_t lastStepMs = 0;
std::uint64_t lastStepAt = 0;
std::int64_t captionUpdates = 0;
const char* lastCaption = nullptr;
std::int64_t invalidations = 0;

}  // namespace clockworld

DWORD GetTickCount() { return static_cast<DWORD>(clockworld::now); }

void Sleep(DWORD milliseconds) {
  clockworld::now += milliseconds;
  clockworld::sleptMs += milliseconds;
}

BOOL SetWindowTextA(HWND, LPCSTR text) {
  ++clockworld::captionUpdates;
  // Only the pointer is kept, so the text must still be there when the test reads it after the
  // frame.
  clockworld::lastCaption = text;
  return 1;
}

BOOL InvalidateRect(HWND, const RECT*, BOOL) {
  ++clockworld::invalidations;
  return 1;
}

StepResult stepFlight(GameSession&, std::int32_t dtMs) {
  clockworld::lastStepMs = dtMs;
  clockworld::lastStepAt = clockworld::now;
  return StepResult{};
}

void renderFrame(const GameSession&) { clockworld::now += clockworld::drawMs; }
