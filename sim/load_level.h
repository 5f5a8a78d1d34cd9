// Filling the game session from the level file of its level number and the
// ship model, both read by bare name from the current folder.
#pragma once

#include <string>
#include <string_view>

#include "content/level_files.h"

struct GameSession;

// Reads level session.levelNumber and "ship.model" from the current folder.
// Replaces session.level and session.ship only when both files are good;
// on any failure the session is exactly as it was.
// A file that does not exist is named with the folder it was looked for in.
LoadResult loadLevel(GameSession& session);

// The same for a level file and a ship model named by any path, as the level
// tools read them. LevelMissing when the level file does not exist.
LoadResult loadLevelFiles(const std::string& levelName, const std::string& shipName,
                          GameSession& session);

// The same with the level file's text already read (the level tools also
// take it from standard input); `levelName` only names it in messages.
LoadResult loadLevelText(const std::string& levelName, std::string_view levelText,
                         const std::string& shipName, GameSession& session);
