// film in a build that cannot film (the Windows build: Debian has no
// Windows build of libwebp or giflib, the film's encoders). The command is
// there, so that asking for it says why it cannot run rather than that
// there is no such command.
#include "tools/command_messages.h"
#include "tools/commands.h"
#include "tools/tool_exit.h"

CommandDeclaration filmCommand(CommandRun& run) {
  CommandDeclaration film{"film",
                          "Not in this build: it has no WebP or GIF encoder to film a flight with"};
  film.readsNothingMore = true;
  film.chosen = [&run] {
    run = [] {
      return failWith("film", kExitCannotHere,
                      "this build has no WebP or GIF encoder to film with; use the Linux build "
                      "of glidrax-level");
    };
  };
  return film;
}
