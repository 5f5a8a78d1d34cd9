/*
 * Builds the CLI11 check that accepts a text by returning an empty string and refuses it by
 * returning a message.
 */
#include "tools/finite_number.h"

#include <cmath>

CLI::Validator finiteNumber() {
  return CLI::Validator(
      [](std::string& text) {
        double value = 0;
        return CLI::detail::lexical_cast(text, value) && std::isfinite(value)
                   ? std::string()
                   : "expected a finite number, found \"" + text + "\"";
      },
      "NUMBER");
}
