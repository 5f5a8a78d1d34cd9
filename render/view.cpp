#include "render/view.h"

// The platform header comes first: on Windows GL/gl.h needs <windows.h>.
#include "shell/platform/platform.h"
// clang-format off
#include <GL/gl.h>
// clang-format on

#include "sim/game_session.h"

void placeLightAndView(const CameraAngles& camera) {
  static const GLfloat kLightPosition[4] = {0, 0, -5, 0};  // directional
  glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition);
  glFrustum(-0.37, 0.37, -0.37, 0.37, 1, 5);
  glTranslated(0, 0, -3);
  glRotated(camera.aboutX, 1, 0, 0);
  glRotated(camera.aboutY, 0, 1, 0);
  glRotated(camera.aboutZ, 0, 0, 1);
}
