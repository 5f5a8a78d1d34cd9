// What the installed glidrax command is asked to do, read from its
// arguments by the game's own reading of a level number, so that the
// command never re-reads numbers in shell: help, the version, or a game to
// play, with the level, the pack folder and whether the menu started it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LaunchArguments {
  enum class Action { Play, Help, Version, Refuse } action = Action::Play;
  bool fromMenu = false;
  std::int32_t level = 1;   // the level the game plays: as it reads levelArgument
  int levelArgument = -1;   // the argument that gives it, from 0; -1: none
  int folderArgument = -1;  // the argument that names the pack's folder; -1: none
  std::string refusal;      // for Refuse: why, in one line, without "glidrax: "
};

// `isFolder` answers whether an argument names a folder; the arguments are
// the command's own, without its name. A level number is an optional sign
// and decimal digits in the game's range, whatever the leading zeros (0 is
// level 1); any other argument that names a folder is the pack.
LaunchArguments readLaunchArguments(const std::vector<std::string>& arguments,
                                    bool (*isFolder)(const std::string&));

// The numbers of level files in a folder, as the command's messages give
// them: "levels 1 to 4, 7", "level 3", "no level files".
std::string levelRanges(std::vector<std::int32_t> numbers);
