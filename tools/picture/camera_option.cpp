#include "tools/picture/camera_option.h"

void addCameraOption(CommandDeclaration& command, std::vector<double>& angles) {
  // A NaN or an infinite turn would leave the picture black.
  command.option("--camera", angles, "view turns about x, y and z, in degrees")
      .list(',', 3, "AX,AY,AZ")
      .check(finiteNumber());
}

CameraAngles cameraFrom(const std::vector<double>& angles) {
  if (angles.size() != 3) return {};
  return {angles[0], angles[1], angles[2]};
}
