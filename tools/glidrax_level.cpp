// glidrax-level: check, preview, film, fly, route and rate a level without
// starting the game.
#include <CLI/CLI.hpp>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "content/file_name.h"
#include "platform/utf8_console.h"
#include "tools/command_messages.h"
#include "tools/commands.h"
#include "tools/tool_exit.h"

namespace {

// The command being run, for the messages of a command line that does not
// parse: the first argument that names one.
std::string chosenCommand(CLI::App& app, int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    for (const CLI::App* command : app.get_subcommands({})) {
      if (command->get_name() == argv[i]) return command->get_name();
    }
  }
  return {};
}

int runTool(int argc, char** argv) {
  CLI::App app{"glidrax-level: check, preview, film, fly, route and rate Glidrax levels",
               "glidrax-level"};
  app.require_subcommand(1);
  // Options start with - or -- on every system: on Windows "/" begins a
  // file name (the root of the drive), never an option.
  app.allow_windows_style_options(false);
  CommandRun run;
  // Subcommands register here as they are built; see tools/commands.h.
  addCheckCommand(app, run);
  addPreviewCommand(app, run);
  addFilmCommand(app, run);  // or, where the build cannot film, says so
  addFlyCommand(app, run);
  addRouteCommand(app, run);
  addRateCommand(app, run);

  std::string commands;
  for (const CLI::App* command : app.get_subcommands({}))
    commands += (commands.empty() ? "" : ", ") + command->get_name();
  app.footer(exitCodeFooter("yes: done, the level reads, flies or has a route",
                            "no: findings, no arrival, no route",
                            "this environment cannot do it (no off-screen renderer)") +
             "Run glidrax-level COMMAND --help for what each command answers.");
  const std::string first = argc > 1 ? argv[1] : "";
  if (argc < 2) return failWith({}, kExitBadInput, "give a command: " + commands);
  if (!first.empty() && first[0] != '-' && chosenCommand(app, 2, argv).empty()) {
    return failWith({}, kExitBadInput,
                    "unknown command \"" + first + "\"; the commands are " + commands);
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForAllHelp& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    // Every malformed command line is bad input, named by its command.
    const std::string command = chosenCommand(app, argc, argv);
    return failWith(command, kExitBadInput,
                    std::string(error.what()) + "\nrun glidrax-level " +
                        (command.empty() ? "" : command + " ") + "--help for the options");
  }
  if (!run) return kExitBadInput;
  // Out of memory or threads (under a limit such as ulimit -v) is this
  // environment's limit, said in one line; the outputs' destructors have
  // removed what was being written.
  try {
    return run();
  } catch (const std::bad_alloc&) {
    return failWith(chosenCommand(app, argc, argv), kExitCannotHere,
                    "not enough memory to run in this environment");
  } catch (const std::system_error& error) {
    return failWith(chosenCommand(app, argc, argv), kExitCannotHere,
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
