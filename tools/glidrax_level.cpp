// glidrax-level: check, preview, fly, route and rate a level without
// starting the game.
#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "content/file_name.h"
#include "platform/utf8_console.h"
#include "tools/commands.h"

namespace {

int runTool(int argc, char** argv) {
  CLI::App app{"glidrax-level: check, preview, fly, route and rate Glidrax levels",
               "glidrax-level"};
  app.require_subcommand(1);
  // Options start with - or -- on every system: on Windows "/" begins a
  // file name (the root of the drive), never an option.
  app.allow_windows_style_options(false);
  CommandRun run;
  // Subcommands register here as they are built; see tools/commands.h.
  addCheckCommand(app, run);
  addPreviewCommand(app, run);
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
