#include "render/scene.h"

#include <cmath>

#include "platform/gl_api.h"
#include "sim/game_session.h"

namespace {

constexpr double kTubeRadius = 0.01;
constexpr int kTubeSlices = 5;
constexpr double kMarkerRadius = 0.02;
constexpr int kMarkerSlices = 5;
constexpr int kMarkerStacks = 5;
constexpr int kConeSlices = 10;
constexpr GLubyte kMainConeAlpha = 150;
constexpr GLubyte kSideConeAlpha = 200;

// A GLU cylinder runs along its own +z axis; the two turns lay that axis
// along the segment, in the plane z = 0.
void drawTube(GLUquadric* quadric, const Wall& segment, GLubyte red, GLubyte green, GLubyte blue) {
  const double dx = segment.x2 - segment.x1;
  const double dy = segment.y2 - segment.y1;
  glPushMatrix();
  glTranslated(segment.x1, segment.y1, 0);
  glRotated(90, 0, 1, 0);
  glRotated(std::atan2(dy, dx) * (-180) / kPi, 1, 0, 0);
  glColor3ub(red, green, blue);
  gluCylinder(quadric, kTubeRadius, kTubeRadius, std::sqrt(dx * dx + dy * dy), kTubeSlices, 1);
  glPopMatrix();
}

void drawMarker(GLUquadric* quadric, double x, double y) {
  glPushMatrix();
  glColor3ub(0, 0, 255);
  glTranslated(x, y, 0);
  gluSphere(quadric, kMarkerRadius, kMarkerSlices, kMarkerStacks);
  glPopMatrix();
}

void drawCone(GLUquadric* quadric, const FlameCone& cone, GLubyte alpha) {
  glColor4ub(cone.red, cone.green, cone.blue, alpha);
  gluCylinder(quadric, cone.baseRadius, cone.topRadius, cone.length, kConeSlices, 1);
}

void drawFace(const ShipFace& face) {
  glColor3ub(face.red, face.green, face.blue);
  // Any count but 3 begins quads; with only three vertices OpenGL then
  // draws nothing, which leaves such a face invisible.
  glBegin(face.vertexCount == 3 ? GL_TRIANGLES : GL_QUADS);
  glNormal3d(face.normal[0], face.normal[1], face.normal[2]);
  const int vertices = face.vertexCount == 4 ? 4 : 3;
  for (int k = 0; k < vertices; ++k) glVertex3d(face.xs[k], face.ys[k], face.zs[k]);
  glEnd();
}

}  // namespace

void drawLevel(const GameSession& session) {
  // Without a quadric object nothing of the level can be drawn; skip it
  // rather than hand GLU a null pointer.
  GLUquadric* quadric = gluNewQuadric();
  if (quadric == nullptr) return;
  for (const Wall& wall : session.level.walls) drawTube(quadric, wall, 255, 255, 0);
  const Wall& finish = session.level.finish;
  drawTube(quadric, finish, 255, 255, 255);
  drawMarker(quadric, finish.x1, finish.y1);
  drawMarker(quadric, finish.x2, finish.y2);
  gluDeleteQuadric(quadric);
}

void drawShip(const GameSession& session) {
  GLUquadric* quadric = gluNewQuadric();
  const ShipState& state = session.state;
  const ShipModel& ship = session.ship;
  const ShipControls& controls = session.controls;

  glPushMatrix();
  glTranslated(state.x, state.y, 0);
  glRotated(state.angle, 0, 0, 1);
  for (const ShipFace& face : ship.faces) drawFace(face);

  glDisable(GL_LIGHTING);
  // The cones need a quadric object; the faces above do not.
  if (quadric != nullptr) {
    if (controls.thrust > 0) {
      glPushMatrix();
      glTranslated(ship.mainFlame.anchorX, ship.mainFlame.anchorY, 0);
      glRotated(90, 1, 0, 0);
      drawCone(quadric, ship.mainFlame, kMainConeAlpha);
      glPopMatrix();
    }
    if (controls.turn > 0) {
      glPushMatrix();
      glTranslated(ship.sideFlame.anchorX, ship.sideFlame.anchorY, 0);
      glRotated(-90, 0, 1, 0);
      drawCone(quadric, ship.sideFlame, kSideConeAlpha);
      glPopMatrix();
    } else if (controls.turn < 0) {
      glPushMatrix();
      glTranslated(-ship.sideFlame.anchorX, ship.sideFlame.anchorY, 0);
      glRotated(90, 0, 1, 0);
      drawCone(quadric, ship.sideFlame, kSideConeAlpha);
      glPopMatrix();
    }
  }
  glEnable(GL_LIGHTING);
  glPopMatrix();

  if (quadric != nullptr) gluDeleteQuadric(quadric);
}
