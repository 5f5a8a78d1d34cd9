// Where the program always has a standard error, the message goes there.

#include <cstdio>

#include "platform/report_error.h"

void reportError(const char* message) {
  std::fprintf(stderr, "%s\n", message);
  std::fflush(stderr);
}
