// The inputs the level tools share: a level file with the ship model beside
// it (or one named), loaded into a session with the ship at the start, and
// the text files beside it. "-" names standard input for a level or a
// flight, and "<stdin>" is its name in messages.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "sim/game_session.h"
#include "tools/command_options.h"

// The options every level command takes: the level file, and --ship.
void addLevelOptions(CommandDeclaration& command, std::string& levelPath, std::string& shipPath);

// The ship model for `levelPath`: `shipPath` when given, else "ship.model" in
// the level file's folder (in the current folder for a level read from "-").
std::string shipModelFor(const std::string& levelPath, const std::string& shipPath);

// Loads the level and the ship model into `session` and puts the ship at the
// start; false with `error` (one line naming the file) when either cannot be read.
bool startLevelFrom(const std::string& levelPath, const std::string& shipPath, GameSession& session,
                    std::string& error);

// A whole text file, or standard input for "-"; false with `error` naming
// it when it cannot be read.
bool readTextFile(const std::string& path, std::string& text, std::string& error);

// False with `error` when more than one of `inputs` is "-": standard input
// can be read only once. The ship model is always read from a file.
bool checkStandardInput(const std::vector<std::string>& inputs, const std::string& shipPath,
                        std::string& error);

// The old text of an output that is about to be replaced, for what a
// designer wrote in it. Only a regular file is read, never a FIFO or a
// device: `text` is empty for those and for a file that does not exist.
// False with `error` for a file of more than `limit` bytes, or one that
// cannot be read.
bool readOldOutput(const std::string& path, std::size_t limit, std::string& text,
                   std::string& error);
