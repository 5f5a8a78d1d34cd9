/*
 * Carries the game's events out to handlers on the page's Module object and holds the set of keys
 * the game claims. Each bridge looks up its handler when called, so one the page has not defined
 * is skipped silently. The key set is filled through pagenews::gameKeys and read back through
 * isGameKey.
 */
#include "platform/web/page_hooks.h"

#include <emscripten/em_js.h>
#include <emscripten/html5.h>

#include <bitset>

#include "platform/page_news.h"

// clang-format off
EM_JS(void, glidraxShowMessage, (const char* text), {
  if (Module.onGameMessage) Module.onGameMessage(UTF8ToString(text));
});
EM_JS(void, glidraxShowCanvas, (int shown), {
  if (Module.onCanvasShown) Module.onCanvasShown(shown !== 0);
});
// The tick crosses as a double because a 32-bit integer would reach JavaScript signed: 3000000000
// would arrive as -1294967296.
EM_JS(void, glidraxFrameShown, (double tick), {
  if (Module.onFrameShown) Module.onFrameShown(tick);
});
EM_JS(void, glidraxGameBegins, (int level), {
  if (Module.onGameBegins) Module.onGameBegins(level);
});
EM_JS(void, glidraxLevelStarted, (int level, double tick), {
  if (Module.onLevelStarted) Module.onLevelStarted(level, tick);
});
EM_JS(void, glidraxAttemptStarted, (double tick), {
  if (Module.onAttemptStarted) Module.onAttemptStarted(tick);
});
EM_JS(void, glidraxLevelCleared, (int level, double tick), {
  if (Module.onLevelCleared) Module.onLevelCleared(level, tick);
});
EM_JS(void, glidraxWindowClosed, (), {
  if (Module.onWindowClosed) Module.onWindowClosed();
});
// clang-format on

namespace {

std::bitset<256> gameKeySet;  // by virtual-key code

}  // namespace

namespace pagenews {

void gameKeys(const std::uint32_t* keys, std::size_t count) {
  // A new list replaces the old one, and a count of zero leaves no game keys.
  gameKeySet.reset();
  for (std::size_t i = 0; i < count; ++i) {
    if (keys[i] < gameKeySet.size()) gameKeySet.set(keys[i]);
  }
}
void gameBegins(std::int32_t level) { glidraxGameBegins(level); }
void levelStarted(std::int32_t level, std::uint32_t tick) { glidraxLevelStarted(level, tick); }
void attemptStarted(std::uint32_t tick) { glidraxAttemptStarted(tick); }
void levelCleared(std::int32_t level, std::uint32_t tick) { glidraxLevelCleared(level, tick); }

}  // namespace pagenews

namespace pagehooks {

bool isGameKey(unsigned virtualKey) {
  // The range check must come first, since test() throws for 256 and above.
  return virtualKey < gameKeySet.size() && gameKeySet.test(virtualKey);
}

void showMessage(const char* text) { glidraxShowMessage(text); }
void showCanvas(bool shown) { glidraxShowCanvas(shown ? 1 : 0); }
void frameShown(std::uint32_t tick) { glidraxFrameShown(tick); }
void windowClosed() { glidraxWindowClosed(); }
// Removes every listener registered through Emscripten's HTML5 API, whichever code added it.
void stopListening() { emscripten_html5_remove_all_event_listeners(); }

}  // namespace pagehooks
