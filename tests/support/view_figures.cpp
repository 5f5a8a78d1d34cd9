// Writes the game's window title and view figures as JSON, from the game's
// own definitions, for the Python tests and scripts (tests/support/x_display.py):
// configuring runs it to make tests/support/view_figures.json in the build folder.
//   glidrax_view_figures OUTPUT
#include <cstdio>
#include <string>

#include "shell/frame_timing.h"
#include "sim/view_geometry.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: glidrax_view_figures OUTPUT\n");
    return 2;
  }
  // Written beside itself and renamed into place, so a reader never meets half a file.
  const std::string output = argv[1], part = output + ".part";
  std::FILE* file = std::fopen(part.c_str(), "w");
  if (file == nullptr) {
    std::perror(part.c_str());
    return 1;
  }
  // The title is a literal of plain ASCII: nothing in it needs escaping.
  const bool written =
      std::fprintf(file, "{\"title\": \"%s\", \"window_size\": %d, \"view_half_width\": %.17g}\n",
                   GLIDRAX_GAME_TITLE, kWindowSize, kViewHalfWidth) > 0;
  if (std::fclose(file) != 0 || !written || std::rename(part.c_str(), output.c_str()) != 0) {
    std::perror(output.c_str());
    std::remove(part.c_str());
    return 1;
  }
  return 0;
}
