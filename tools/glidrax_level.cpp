// glidrax-level: check, preview, film, fly, route and rate a level without
// starting the game.
#include <CLI/CLI.hpp>

#include "tools/commands.h"

int main(int argc, char** argv) {
  CLI::App app{"glidrax-level: check, preview, film, fly, route and rate Glidrax levels",
               "glidrax-level"};
  app.require_subcommand(1);
  CommandRun run;
  // Subcommands register here as they are built; see tools/commands.h.
  addCheckCommand(app, run);
#ifdef GLIDRAX_LEVEL_PICTURES
  addPreviewCommand(app, run);  // these two need an off-screen renderer
  addFilmCommand(app, run);
#else
  addCommandsWithoutRenderer(app, run);
#endif
  addFlyCommand(app, run);
  addRouteCommand(app, run);
  addRateCommand(app, run);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help answers 0; every malformed command line is bad input, 2.
    return app.exit(error) == 0 ? 0 : 2;
  }
  return run ? run() : 2;
}
