// glidrax-level: check, preview, film, fly, route and rate a level without
// starting the game.
#include <iostream>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "content/file_name.h"
#include "platform/utf8_console.h"
#include "tools/command_line_reader.h"
#include "tools/command_messages.h"
#include "tools/commands.h"
#include "tools/tool_exit.h"

namespace {

// The command being run, for the messages of a command line that does not
// parse: the first argument that names one.
std::string chosenCommand(const ToolDeclaration& tool, int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    for (const CommandDeclaration& command : tool.commands) {
      if (command.name == argv[i]) return command.name;
    }
  }
  return {};
}

int runTool(int argc, char** argv) {
  ToolDeclaration tool{"glidrax-level",
                       "glidrax-level: check, preview, film, fly, route and rate Glidrax levels"};
  CommandRun run;
  // Subcommands are declared here as they are built; see tools/commands.h.
  tool.commands = {checkCommand(run), previewCommand(run),
                   filmCommand(run),  // or, where the build cannot film, says so
                   flyCommand(run),   routeCommand(run),   rateCommand(run)};

  std::string commands;
  for (const CommandDeclaration& command : tool.commands)
    commands += (commands.empty() ? "" : ", ") + command.name;
  tool.footer = exitCodeFooter("yes: done, the level reads, flies or has a route",
                               "no: findings, no arrival, no route",
                               "this environment cannot do it (no off-screen renderer)") +
                "Run glidrax-level COMMAND --help for what each command answers.";
  const std::string first = argc > 1 ? argv[1] : "";
  if (argc < 2) return failWith({}, kExitBadInput, "give a command: " + commands);
  if (!first.empty() && first[0] != '-' && chosenCommand(tool, 2, argv).empty()) {
    return failWith({}, kExitBadInput,
                    "unknown command \"" + first + "\"; the commands are " + commands);
  }
  const CommandLineRead read = readCommandLine(tool, argc, argv, std::cout);
  if (read.outcome == CommandLineRead::Outcome::Helped) return read.exitCode;
  if (read.outcome == CommandLineRead::Outcome::Refused) {
    // Every malformed command line is bad input, named by its command.
    const std::string command = chosenCommand(tool, argc, argv);
    return failWith(command, kExitBadInput,
                    read.error + "\nrun glidrax-level " + (command.empty() ? "" : command + " ") +
                        "--help for the options");
  }
  if (!run) return kExitBadInput;
  // Out of memory or threads (under a limit such as ulimit -v) is this
  // environment's limit, said in one line; the outputs' destructors have
  // removed what was being written.
  try {
    return run();
  } catch (const std::bad_alloc&) {
    return failWith(chosenCommand(tool, argc, argv), kExitCannotHere,
                    "not enough memory to run in this environment");
  } catch (const std::system_error& error) {
    return failWith(chosenCommand(tool, argc, argv), kExitCannotHere,
                    std::string("this environment cannot run it: ") + error.what());
  }
}

}  // namespace

#ifdef _WIN32
// Windows hands over the command line in UTF-16; the commands take every
// argument, file names first of all, in UTF-8, as they do on Linux.
int wmain(int argc, wchar_t** wideArguments) {
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i)
    arguments.push_back(nameOf(std::filesystem::path(wideArguments[i])));
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  useUtf8Console();
  return runTool(argc, argv.data());
}
#else
int main(int argc, char** argv) { return runTool(argc, argv); }
#endif
