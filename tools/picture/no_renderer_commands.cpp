// The picture commands in a build with no off-screen renderer (the Windows
// build today): each is there, so that asking for it says why it cannot
// run rather than that there is no such command.
#include <CLI/CLI.hpp>

#include "tools/command_messages.h"
#include "tools/commands.h"
#include "tools/tool_exit.h"

void addCommandsWithoutRenderer(CLI::App& app, CommandRun& run) {
  for (const char* name : {"preview", "film"}) {
    CLI::App* command = app.add_subcommand(
        name, "Not in this build: it has no off-screen renderer to draw the game's picture");
    command->prefix_command();  // whatever follows is not read
    command->callback([name, &run] {
      run = [name] {
        return failWith(name, kExitCannotHere,
                        "this build has no off-screen renderer to draw the game's picture; "
                        "use the Linux build of glidrax-level");
      };
    });
  }
}
