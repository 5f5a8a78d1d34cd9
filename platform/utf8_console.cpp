/*
 * Switches the console's output and input code pages on Windows.
 */
#include "platform/utf8_console.h"

#ifdef _WIN32
#include "platform/platform.h"

void useUtf8Console() {
  SetConsoleOutputCP(CP_UTF8);
  SetConsoleCP(CP_UTF8);
}
#else
void useUtf8Console() {}
#endif
