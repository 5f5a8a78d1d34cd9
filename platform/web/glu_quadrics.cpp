// GLU's filled quadrics with smooth normals facing outwards (its defaults,
// the only ones the game uses), made of the same vertices, in the same order
// and single precision, as the GLU that desktop Linux ships, so that the web
// picture has the same edges.

#include <cmath>
#include <new>
#include <vector>

#include "platform/web/gl11.h"

struct GLUquadric {
  char unused = 0;  // the defaults are all there is: nothing to keep
};

namespace {

constexpr double kPi = 3.14159265358979323846;
// GLU's own limit on slices and stacks.
constexpr int kMostDivisions = 239;

struct Ring {
  std::vector<float> sines, cosines;  // one more than the slices: the seam repeats the first
};

Ring ring(int slices) {
  Ring r;
  for (int i = 0; i < slices; ++i) {
    const float angle = static_cast<float>(2 * kPi * i / slices);
    r.sines.push_back(std::sin(angle));
    r.cosines.push_back(std::cos(angle));
  }
  r.sines.push_back(r.sines[0]);
  r.cosines.push_back(r.cosines[0]);
  return r;
}

}  // namespace

GLUquadric* gluNewQuadric() { return new (std::nothrow) GLUquadric; }

void gluDeleteQuadric(GLUquadric* quadric) { delete quadric; }

void gluCylinder(GLUquadric* quadric, GLdouble baseRadius, GLdouble topRadius, GLdouble height,
                 GLint slices, GLint stacks) {
  if (quadric == nullptr) return;
  if (slices > kMostDivisions) slices = kMostDivisions;
  if (slices < 2 || stacks < 1 || baseRadius < 0 || topRadius < 0 || height < 0) return;
  const float deltaRadius = static_cast<float>(baseRadius - topRadius);
  const float length = std::sqrt(deltaRadius * deltaRadius + static_cast<float>(height * height));
  if (length == 0) return;
  const float zNormal = deltaRadius / length;
  const float xyNormalRatio = static_cast<float>(height) / length;
  const Ring r = ring(slices);
  for (int j = 0; j < stacks; ++j) {
    const float zLow = static_cast<float>(j * height / stacks);
    const float zHigh = static_cast<float>((j + 1) * height / stacks);
    const float radiusLow =
        static_cast<float>(baseRadius - deltaRadius * (static_cast<float>(j) / stacks));
    const float radiusHigh =
        static_cast<float>(baseRadius - deltaRadius * (static_cast<float>(j + 1) / stacks));
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= slices; ++i) {
      glNormal3f(xyNormalRatio * r.sines[i], xyNormalRatio * r.cosines[i], zNormal);
      glVertex3f(radiusLow * r.sines[i], radiusLow * r.cosines[i], zLow);
      glVertex3f(radiusHigh * r.sines[i], radiusHigh * r.cosines[i], zHigh);
    }
    glEnd();
  }
}

void gluSphere(GLUquadric* quadric, GLdouble radius, GLint slices, GLint stacks) {
  if (quadric == nullptr) return;
  if (slices > kMostDivisions) slices = kMostDivisions;
  if (stacks > kMostDivisions) stacks = kMostDivisions;
  if (slices < 2 || stacks < 1 || radius < 0) return;
  const Ring around = ring(slices);
  // From the north pole (z = radius) to the south pole, stacks + 1 rings.
  std::vector<float> normalSin, normalCos, ringRadius, ringZ;
  for (int j = 0; j <= stacks; ++j) {
    const float angle = static_cast<float>(kPi * j / stacks);
    normalSin.push_back(std::sin(angle));
    normalCos.push_back(std::cos(angle));
    ringRadius.push_back(static_cast<float>(radius * std::sin(angle)));
    ringZ.push_back(static_cast<float>(radius * std::cos(angle)));
  }
  ringRadius[0] = 0;  // the poles come to a point
  ringRadius[stacks] = 0;
  const auto vertexOnRing = [&](int j, int i) {
    glNormal3f(around.sines[i] * normalSin[j], around.cosines[i] * normalSin[j], normalCos[j]);
    glVertex3f(ringRadius[j] * around.sines[i], ringRadius[j] * around.cosines[i], ringZ[j]);
  };
  // The caps are fans round each pole; the first ring's normal stands at the pole.
  glNormal3f(0, 0, normalCos[0]);
  glBegin(GL_TRIANGLE_FAN);
  glVertex3f(0, 0, static_cast<float>(radius));
  for (int i = slices; i >= 0; --i) vertexOnRing(1, i);
  glEnd();
  glNormal3f(around.sines[stacks % (slices + 1)] * normalSin[stacks],
             around.cosines[stacks % (slices + 1)] * normalSin[stacks], normalCos[stacks]);
  glBegin(GL_TRIANGLE_FAN);
  glVertex3f(0, 0, static_cast<float>(-radius));
  for (int i = 0; i <= slices; ++i) vertexOnRing(stacks - 1, i);
  glEnd();
  for (int j = 1; j < stacks - 1; ++j) {
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= slices; ++i) {
      vertexOnRing(j + 1, i);
      vertexOnRing(j, i);
    }
    glEnd();
  }
}
