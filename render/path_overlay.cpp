#include "render/path_overlay.h"

#include "platform/gl_api.h"

void drawPathOverlay(const std::vector<PathStrip>& strips) {
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);  // the path lies in the walls' plane: keep it on top
  glLineWidth(1);
  glColor3ub(255, 0, 255);
  for (const PathStrip& strip : strips) {
    glBegin(GL_LINE_STRIP);
    for (const PathPoint& p : strip) glVertex3d(p.x, p.y, 0);
    glEnd();
  }
  glPopAttrib();
}
