#include "tools/picture/camera_option.h"

#include <CLI/CLI.hpp>

#include "tools/command_messages.h"

void addCameraOption(CLI::App& command, std::vector<double>& angles) {
  // A NaN or an infinite turn would leave the picture black.
  command.add_option("--camera", angles, "view turns about x, y and z, in degrees")
      ->delimiter(',')
      ->expected(3)
      ->check(finiteNumber())
      ->type_name("AX,AY,AZ");
}

CameraAngles cameraFrom(const std::vector<double>& angles) {
  if (angles.size() != 3) return {};
  return {angles[0], angles[1], angles[2]};
}
