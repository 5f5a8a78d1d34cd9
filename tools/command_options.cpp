/*
 * Provides a check, shared by reference, that accepts an option's text only when strtod reads all
 * of it as a finite double.
 */
#include "tools/command_options.h"

#include <cmath>
#include <cstdlib>

const ValueCheck& finiteNumber() {
  static const ValueCheck check{"NUMBER", [](std::string& text) -> std::string {
                                  const char* start = text.c_str();
                                  char* end = nullptr;
                                  const double value = std::strtod(start, &end);
                                  // end == start catches text with no number at its front, the
                                  // empty one included; *end catches leftovers, as the x in "12x".
                                  if (end == start || *end != '\0')
                                    return "expected a number, found \"" + text + "\"";
                                  // strtod answers infinity for a number beyond a double, as 1e400.
                                  if (!std::isfinite(value))
                                    return "expected a finite number, found \"" + text + "\"";
                                  return {};
                                }};
  return check;
}
