// The --camera option of the commands that draw the game's picture: the
// view turned about x, y and z, as the game's view keys turn it.
#pragma once

#include <vector>

#include "sim/game_session.h"
#include "tools/command_options.h"

// Adds --camera AX,AY,AZ (degrees, finite) filling `angles`.
void addCameraOption(CommandDeclaration& command, std::vector<double>& angles);

// The angles given, or the game's start view when none were.
CameraAngles cameraFrom(const std::vector<double>& angles);
