// In the browser the message is shown on the page, beside the canvas, and
// also goes to the console.

#include <cstdio>

#include "platform/report_error.h"
#include "platform/web/page_hooks.h"

void reportError(const char* message) {
  std::fprintf(stderr, "%s\n", message);
  pagehooks::showMessage(message);
}
