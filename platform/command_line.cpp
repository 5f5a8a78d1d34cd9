/*
 * Joins the arguments after the program's name; a null one leaves only its blank.
 */
#include "platform/command_line.h"

namespace platformcli {

std::string joinArguments(int argc, const char* const* argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    if (argv[i] != nullptr) text += argv[i];
  }
  return text;
}

}  // namespace platformcli
