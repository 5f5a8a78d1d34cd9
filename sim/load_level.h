// Filling the game session from the level file of its level number and the
// ship model, both read by bare name from the current folder.
#pragma once

#include <string>

#include "content/level_files.h"

struct GameSession;

// Reads level session.levelNumber and "ship.model" from the current folder.
// Replaces session.level and session.ship only when both files are good;
// on any failure the session is exactly as it was.
LoadResult loadLevel(GameSession& session);

// The same from files named by any path, for the level tool; a level file
// that does not exist gives LevelMissing, as in the game.
LoadResult loadLevelFiles(const std::string& levelPath, const std::string& shipPath,
                          GameSession& session);
