// glidrax-level: check, preview, fly, route and rate a level without
// starting the game.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "tools/commands.h"
#include "tools/tool_exit.h"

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
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help answers 0; every malformed command line is bad input, 2.
    if (error.get_exit_code() == 0) return app.exit(error);
    // Named like every other message of the command it was meant for.
    std::string who = "glidrax-level";
    for (const CLI::App* command : app.get_subcommands()) who += " " + command->get_name();
    std::cerr << who << ": " << error.what() << "\n"
              << who << ": run with --help for more information\n";
    return kExitBadInput;
  }
  return run ? run() : 2;
}
