// The inputs the level tools share: a level file with the ship model beside
// it (or one named), loaded into a session with the ship at the start.
#pragma once

#include <string>

#include "sim/game_session.h"

namespace CLI {
class App;
}

// The options every level command takes: the level file, and --ship.
void addLevelOptions(CLI::App& command, std::string& levelPath, std::string& shipPath);

// The ship model for `levelPath`: `shipPath` when given, else "ship.model" in
// the level file's folder.
std::string shipModelFor(const std::string& levelPath, const std::string& shipPath);

// Loads the level and the ship model into `session` and puts the ship at the
// start; false with `error` (one line naming the file) when either cannot be read.
bool startLevelFrom(const std::string& levelPath, const std::string& shipPath, GameSession& session,
                    std::string& error);

// A whole text file; false with `error` naming it when it cannot be read.
bool readTextFile(const std::string& path, std::string& text, std::string& error);
