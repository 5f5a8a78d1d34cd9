// Reads a command line by a tool's declarations (tools/command_options.h):
// the one place that knows the argument parser.
#pragma once

#include <iosfwd>
#include <string>

#include "tools/command_options.h"

struct CommandLineRead {
  enum class Outcome {
    Chosen,   // a command was chosen, its options filled in and its `chosen` called
    Helped,   // --help was asked for and written
    Refused,  // the command line does not parse
  };
  Outcome outcome = Outcome::Chosen;
  int exitCode = 0;   // Helped: the exit code of help
  std::string error;  // Refused: what is wrong, in one or more lines
};

// Reads `argv` (argv[0] the program) as `tool` declares it: options start
// with - or -- on every system, and exactly one command is given. Help
// asked for goes to `helpOut`.
CommandLineRead readCommandLine(const ToolDeclaration& tool, int argc, char** argv,
                                std::ostream& helpOut);
