// Program start in the browser: the page passes the folder of the levels
// (the campaign built into the page, or the pack the player gave it) and
// then the game's own arguments; the game reads its files from that folder,
// as on the desktop it reads them from the one it runs in.

#include <unistd.h>

#include <string>

#include "platform/command_line.h"
#include "platform/platform.h"
#include "platform/platform_objects.h"
#include "platform/report_error.h"

int main(int argc, char** argv) {
  if (argc < 2 || chdir(argv[1]) != 0) {
    reportError("glidrax: the page named no folder of levels");
    return 1;
  }
  std::string text = platformcli::joinArguments(argc - 1, argv + 1);
  static PlatformObject instance{"instance"};
  return WinMain(&instance, nullptr, text.data(), SW_SHOWDEFAULT);
}
