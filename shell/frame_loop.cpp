#include "shell/frame_loop.h"

#include <cstdlib>

#include "platform/page_news.h"
#include "platform/report_error.h"
#include "render/gl_frame.h"
#include "shell/session_instance.h"

FrameClock frameClock;
char captionText[200] = GLIDRAX_GAME_TITLE;

namespace {

// A step that cannot go on ends the program before anything else of the
// frame: silently with 0 after the last level, with the message and -1 when
// a file that exists cannot be read.
void endProgramIfOver(const StepResult& result) {
  switch (result.outcome) {
    case StepOutcome::Flying:
      return;
    case StepOutcome::Finished:
      std::exit(0);
    case StepOutcome::LoadFailed:
      reportError(result.message.c_str());
      std::exit(-1);
  }
}

// What a step did to the play, for the page around the game: `level` is
// the level the step began on, `now` the tick the step reached.
void tellPage(const StepResult& result, std::int32_t level, std::uint32_t now) {
  if (result.touchedWall) pagenews::attemptStarted(now);
  const bool newLevel = gameSession.levelNumber != level;
  if (result.outcome != StepOutcome::Flying || newLevel) pagenews::levelCleared(level, now);
  if (result.outcome == StepOutcome::Flying && newLevel) {
    pagenews::levelStarted(gameSession.levelNumber, now);
  }
}

}  // namespace

void startFrameClock() {
  const std::uint32_t now = GetTickCount();
  frameClock.lastTick = now;
  frameClock.fpsWindowStart = now;
  frameClock.frames = 0;
}

void runFrame(HWND window) {
  // Always the full wait, not what is left of it.
  if (needsPacingSleep(GetTickCount(), frameClock.lastTick)) Sleep(kPacingMs);
  const std::int32_t dt = tickDifference(GetTickCount(), frameClock.lastTick);
  const std::int32_t level = gameSession.levelNumber;
  const StepResult result = stepFlight(gameSession, dt);
  tellPage(result, level, frameClock.lastTick + static_cast<std::uint32_t>(dt));
  endProgramIfOver(result);
  ++frameClock.frames;
  renderFrame(gameSession);
  frameClock.lastTick += static_cast<std::uint32_t>(dt);
  if (closeFpsWindow(frameClock, GetTickCount(), captionText, sizeof captionText)) {
    SetWindowTextA(window, captionText);
  }
  InvalidateRect(window, nullptr, 0);
}
