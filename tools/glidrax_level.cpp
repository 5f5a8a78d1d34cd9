// glidrax-level: check, preview, fly, route and rate a level without
// starting the game.
#include <CLI/CLI.hpp>

#include "tools/commands.h"

int main(int argc, char** argv) {
  CLI::App app{"glidrax-level: check, preview, fly, route and rate Glidrax levels",
               "glidrax-level"};
  app.require_subcommand(1);
  CommandRun run;
  // Subcommands register here as they are built; see tools/commands.h.
  addRateCommand(app, run);
  CLI11_PARSE(app, argc, argv);
  return run ? run() : 2;
}
