/*
 * Formats through "%.4g": 12.3456 becomes 12.35, and 123456 becomes 1.235e+05.
 */
#include "tools/check/short_number.h"

#include <cstdio>

std::string shortNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}
