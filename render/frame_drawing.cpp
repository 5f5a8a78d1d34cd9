#include "render/frame_drawing.h"

#include "platform/gl_api.h"
#include "render/scene.h"
#include "sim/game_session.h"
#include "sim/view_geometry.h"

namespace {

// Places the directional light under the current matrix (the identity at the
// start of a frame, so the light stays fixed to the eye), then multiplies the
// frustum, the view distance and the camera's rotations about x, y and z onto
// the model-view matrix. The projection matrix stays the identity, which also
// shapes how the faces are lit.
void placeLightAndView(const CameraAngles& camera) {
  static const GLfloat kLightPosition[4] = {0, 0, -5, 0};  // directional
  glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition);
  glFrustum(-kFrustumHalfWidth, kFrustumHalfWidth, -kFrustumHalfWidth, kFrustumHalfWidth,
            kFrustumNear, kFrustumFar);
  glTranslated(0, 0, -kViewDistance);
  glRotated(camera.aboutX, 1, 0, 0);
  glRotated(camera.aboutY, 0, 1, 0);
  glRotated(camera.aboutZ, 0, 0, 1);
}

}  // namespace

void setFixedGlState() {
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void drawFrame(const GameSession& session) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPushMatrix();
  placeLightAndView(session.camera);
  drawLevel(session);
  drawShip(session);
}

void finishFrame() { glPopMatrix(); }
