// The argument text the game's entry receives on this platform.
#pragma once

#include <string>

namespace platformcli {

// argv[1..] joined by single blanks; empty when there are no arguments.
std::string joinArguments(int argc, const char* const* argv);

}  // namespace platformcli
