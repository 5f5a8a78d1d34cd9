// The levels of a pack: a folder of levelN.level files, played from level 1
// up to the first number that has no file, as the game plays them.
#pragma once

#include <string>
#include <vector>

struct PackLevels {
  std::vector<std::string> paths;     // level1.level, level2.level, ... in play order
  int missing = 0;                    // the first number without a file
  std::vector<std::string> unplayed;  // numbered level files past it, never reached
};

// The pack in `folder` (a UTF-8 name); false with `error` naming a file
// whose existence cannot be told (a loop of symbolic links, a folder that
// cannot be searched), where the game would stop with an error, not an end.
bool packLevels(const std::string& folder, PackLevels& pack, std::string& error);

// N for a file name as the game names level N ("level%d.level", N > 0), else 0.
int levelNumberOf(const std::string& fileName);
