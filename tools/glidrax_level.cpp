// glidrax-level: check, preview, fly, route and rate a level without
// starting the game.
#include <CLI/CLI.hpp>
#include <string>
#include <vector>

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

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"glidrax-level: check, preview, fly, route and rate Glidrax levels",
               "glidrax-level"};
  app.require_subcommand(1);
  CommandRun run;
  // Subcommands register here as they are built; see tools/commands.h.
  addCheckCommand(app, run);
#ifdef GLIDRAX_LEVEL_PREVIEW
  addPreviewCommand(app, run);  // needs an off-screen renderer
#endif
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
#ifndef GLIDRAX_LEVEL_PREVIEW
    if (first == "preview")
      return failWith({}, kExitCannotHere,
                      "preview is not part of this build: it has no off-screen renderer");
#endif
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
  return run ? run() : kExitBadInput;
}
