#include "platform/web/page_hooks.h"

#include <emscripten/em_js.h>
#include <emscripten/html5.h>

// clang-format off
EM_JS(void, glidraxShowMessage, (const char* text), {
  if (Module.onGameMessage) Module.onGameMessage(UTF8ToString(text));
});
EM_JS(void, glidraxShowCanvas, (int shown), {
  if (Module.onCanvasShown) Module.onCanvasShown(shown !== 0);
});
EM_JS(void, glidraxFrameShown, (), {
  if (Module.onFrameShown) Module.onFrameShown();
});
EM_JS(void, glidraxWindowClosed, (), {
  if (Module.onWindowClosed) Module.onWindowClosed();
});
// clang-format on

namespace pagehooks {

void showMessage(const char* text) { glidraxShowMessage(text); }
void showCanvas(bool shown) { glidraxShowCanvas(shown ? 1 : 0); }
void frameShown() { glidraxFrameShown(); }
void windowClosed() { glidraxWindowClosed(); }
void stopListening() { emscripten_html5_remove_all_event_listeners(); }

}  // namespace pagehooks
