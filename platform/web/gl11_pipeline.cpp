// OpenGL 1.1's fixed-function vertex stage, as far as the game uses it, on
// the processor: the model-view matrix stack, the current colour and normal,
// one directional light with the colour material, and glBegin/glEnd turned
// into triangles for WebGL.
//
// The arithmetic follows the desktop drivers the game is tested on (Mesa):
// single-precision matrices, normals transformed by the inverse transpose of
// the whole model-view matrix and not renormalised unless GL_NORMALIZE is on,
// colours clamped after lighting. The game puts its frustum on the model-view
// matrix and leaves the projection the identity, and that shapes its lighting
// too, so it is kept exactly: the projection is never separated out.

#include "platform/web/gl11_pipeline.h"

#include <array>
#include <cmath>
#include <vector>

#include "platform/web/gl11.h"
#include "platform/web/webgl_triangles.h"

namespace {

// Column-major, as OpenGL keeps it: element (row, column) is m[column * 4 + row].
using Matrix = std::array<float, 16>;

constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr float kSceneAmbient = 0.2f;  // the light model's ambient colour
constexpr float kDefaultAmbient = 0.2f;
constexpr float kDefaultDiffuse = 0.8f;
// Deep enough for any drawing; a push beyond it is ignored, as GL refuses it.
constexpr std::size_t kStackDepth = 32;
// Triangles go to WebGL in batches of at most this many vertices (2 MB):
// drawn in order they give the same picture as one draw, and a level of a
// million walls does not hold the whole frame's triangles at once.
constexpr std::size_t kBatchVertices = 3 * 21845;

struct Pipeline {
  std::vector<Matrix> stack{kIdentity};
  bool lighting = false, light0 = false, colourMaterial = false, normalize = false;
  webgl::RasterState raster;
  float colour[4] = {1, 1, 1, 1};
  float normal[3] = {0, 0, 1};
  float lightDirection[3] = {0, 0, 1};  // towards the light, in eye coordinates, unit length
  // The inverse of the model-view matrix, worked out when first needed after a change.
  Matrix inverse = kIdentity;
  bool inverseKnown = true;
  // Between glBegin and glEnd: the mode and the vertices so far.
  GLenum mode = 0;
  bool inside = false;
  std::vector<webgl::Vertex> primitive;
  // Triangles that share the raster state, waiting to be drawn.
  std::vector<webgl::Vertex> batch;
};

Pipeline gl;

Matrix& top() { return gl.stack.back(); }

float& at(Matrix& m, int row, int column) { return m[column * 4 + row]; }
float at(const Matrix& m, int row, int column) { return m[column * 4 + row]; }

Matrix multiply(const Matrix& a, const Matrix& b) {
  Matrix p{};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      p[column * 4 + row] = at(a, row, 0) * at(b, 0, column) + at(a, row, 1) * at(b, 1, column) +
                            at(a, row, 2) * at(b, 2, column) + at(a, row, 3) * at(b, 3, column);
    }
  }
  return p;
}

void multiplyTop(const Matrix& m) {
  top() = multiply(top(), m);
  gl.inverseKnown = false;
}

// The inverse by cofactors in double precision; a singular matrix gives the
// identity, as a driver's failed inversion leaves normals as they are.
Matrix invert(const Matrix& m) {
  double a[16];
  for (int i = 0; i < 16; ++i) a[i] = m[i];
  double inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  const double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  if (det == 0 || !std::isfinite(det)) return kIdentity;
  Matrix result;
  for (int i = 0; i < 16; ++i) result[i] = static_cast<float>(inv[i] / det);
  return result;
}

const Matrix& inverse() {
  if (!gl.inverseKnown) {
    gl.inverse = invert(top());
    gl.inverseKnown = true;
  }
  return gl.inverse;
}

void flushBatch() {
  webgl::drawTriangles(gl.batch.data(), gl.batch.size(), gl.raster);
  gl.batch.clear();
}

void setRaster(const webgl::RasterState& next) {
  if (next == gl.raster) return;
  flushBatch();
  gl.raster = next;
}

void setCapability(GLenum capability, bool on) {
  webgl::RasterState raster = gl.raster;
  switch (capability) {
    case GL_LIGHTING:
      gl.lighting = on;
      break;
    case GL_LIGHT0:
      gl.light0 = on;
      break;
    case GL_COLOR_MATERIAL:
      gl.colourMaterial = on;
      break;
    case GL_NORMALIZE:
      gl.normalize = on;
      break;
    case GL_DEPTH_TEST:
      raster.depthTest = on;
      break;
    case GL_BLEND:
      raster.blend = on;
      break;
    default:
      break;  // nothing else is drawn with; ignored, as an unknown capability would be
  }
  setRaster(raster);
}

// The colour the lit vertex gets: the scene's ambient light and the one
// directional light on the material (the current colour under
// GL_COLOR_MATERIAL, which tracks ambient and diffuse), clamped to [0, 1].
void litColour(float out[4]) {
  float ambient[4], diffuse[4];
  for (int i = 0; i < 4; ++i) {
    ambient[i] = gl.colourMaterial ? gl.colour[i] : (i == 3 ? 1.0f : kDefaultAmbient);
    diffuse[i] = gl.colourMaterial ? gl.colour[i] : (i == 3 ? 1.0f : kDefaultDiffuse);
  }
  float facing = 0;
  if (gl.light0) {
    // Normals are rows of the inverse applied to the normal: the inverse transpose.
    const Matrix& inv = inverse();
    float n[3];
    for (int j = 0; j < 3; ++j) {
      n[j] = gl.normal[0] * at(inv, 0, j) + gl.normal[1] * at(inv, 1, j) +
             gl.normal[2] * at(inv, 2, j);
    }
    if (gl.normalize) {
      const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
      if (length > 0) {
        for (float& c : n) c /= length;
      }
    }
    const float dot =
        n[0] * gl.lightDirection[0] + n[1] * gl.lightDirection[1] + n[2] * gl.lightDirection[2];
    facing = dot > 0 ? dot : 0;
  }
  for (int i = 0; i < 3; ++i) {
    const float c = kSceneAmbient * ambient[i] + facing * diffuse[i];
    out[i] = c < 0 ? 0 : (c > 1 ? 1 : c);
  }
  out[3] = diffuse[3] < 0 ? 0 : (diffuse[3] > 1 ? 1 : diffuse[3]);
}

void emitTriangle(const webgl::Vertex& a, const webgl::Vertex& b, const webgl::Vertex& c) {
  if (gl.batch.size() >= kBatchVertices) flushBatch();
  gl.batch.push_back(a);
  gl.batch.push_back(b);
  gl.batch.push_back(c);
}

// The primitive's vertices as triangles; an incomplete last group draws nothing.
void assemble() {
  const std::vector<webgl::Vertex>& v = gl.primitive;
  const std::size_t n = v.size();
  switch (gl.mode) {
    case GL_TRIANGLES:
      for (std::size_t i = 0; i + 2 < n; i += 3) emitTriangle(v[i], v[i + 1], v[i + 2]);
      break;
    case GL_QUADS:
      for (std::size_t i = 0; i + 3 < n; i += 4) {
        emitTriangle(v[i], v[i + 1], v[i + 3]);
        emitTriangle(v[i + 1], v[i + 2], v[i + 3]);
      }
      break;
    case GL_QUAD_STRIP:
      for (std::size_t i = 0; i + 3 < n; i += 2) {
        emitTriangle(v[i], v[i + 1], v[i + 2]);
        emitTriangle(v[i + 1], v[i + 3], v[i + 2]);
      }
      break;
    case GL_TRIANGLE_FAN:
      for (std::size_t i = 1; i + 1 < n; ++i) emitTriangle(v[0], v[i], v[i + 1]);
      break;
    default:
      break;
  }
}

}  // namespace

void flushGlDrawing() { flushBatch(); }

void glEnable(GLenum capability) { setCapability(capability, true); }
void glDisable(GLenum capability) { setCapability(capability, false); }

void glBlendFunc(GLenum source, GLenum destination) {
  webgl::RasterState raster = gl.raster;
  raster.blendSource = source;
  raster.blendDestination = destination;
  setRaster(raster);
}

void glClear(GLbitfield mask) {
  flushBatch();
  webgl::clearBuffers((mask & GL_COLOR_BUFFER_BIT) != 0, (mask & GL_DEPTH_BUFFER_BIT) != 0);
}

void glLightfv(GLenum light, GLenum name, const GLfloat* values) {
  if (light != GL_LIGHT0 || name != GL_POSITION || values == nullptr) return;
  // The position is taken into eye coordinates by the model-view matrix of
  // the moment. Only a directional light (w = 0) is drawn with: its
  // direction is all that counts, normalised once here.
  const Matrix& m = top();
  float d[3];
  for (int row = 0; row < 3; ++row) {
    d[row] = at(m, row, 0) * values[0] + at(m, row, 1) * values[1] + at(m, row, 2) * values[2] +
             at(m, row, 3) * values[3];
  }
  const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  for (int i = 0; i < 3; ++i) gl.lightDirection[i] = length > 0 ? d[i] / length : 0;
}

void glPushMatrix() {
  if (gl.stack.size() < kStackDepth) gl.stack.push_back(top());
}

void glPopMatrix() {
  if (gl.stack.size() > 1) {
    gl.stack.pop_back();
    gl.inverseKnown = false;
  }
}

void glFrustum(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear,
               GLdouble zFar) {
  const float l = static_cast<float>(left), r = static_cast<float>(right);
  const float b = static_cast<float>(bottom), t = static_cast<float>(top);
  const float n = static_cast<float>(zNear), f = static_cast<float>(zFar);
  if (n <= 0 || f <= 0 || l == r || b == t || n == f) return;  // GL refuses these
  Matrix m{};
  at(m, 0, 0) = (2 * n) / (r - l);
  at(m, 0, 2) = (r + l) / (r - l);
  at(m, 1, 1) = (2 * n) / (t - b);
  at(m, 1, 2) = (t + b) / (t - b);
  at(m, 2, 2) = -(f + n) / (f - n);
  at(m, 2, 3) = -(2 * f * n) / (f - n);
  at(m, 3, 2) = -1;
  multiplyTop(m);
}

void glTranslated(GLdouble x, GLdouble y, GLdouble z) {
  Matrix m = kIdentity;
  at(m, 0, 3) = static_cast<float>(x);
  at(m, 1, 3) = static_cast<float>(y);
  at(m, 2, 3) = static_cast<float>(z);
  multiplyTop(m);
}

void glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z) {
  const double radians = static_cast<float>(angle) * M_PI / 180.0;
  const float s = static_cast<float>(std::sin(radians));
  const float c = static_cast<float>(std::cos(radians));
  Matrix m = kIdentity;
  const bool aboutX = y == 0 && z == 0 && x != 0;
  const bool aboutY = x == 0 && z == 0 && y != 0;
  const bool aboutZ = x == 0 && y == 0 && z != 0;
  if (aboutX || aboutY || aboutZ) {
    // A turn about one axis, built directly as the drivers do, so that the
    // other axes stay exact.
    const int i = aboutX ? 1 : 0, j = aboutZ ? 1 : 2;
    const double sign = aboutX ? x : (aboutY ? -y : z);
    at(m, i, i) = c;
    at(m, j, j) = c;
    at(m, i, j) = sign < 0 ? s : -s;
    at(m, j, i) = sign < 0 ? -s : s;
  } else {
    const double length = std::sqrt(x * x + y * y + z * z);
    if (length == 0) return;
    const float ux = static_cast<float>(x / length), uy = static_cast<float>(y / length),
                uz = static_cast<float>(z / length);
    const float k = 1 - c;
    at(m, 0, 0) = ux * ux * k + c;
    at(m, 0, 1) = ux * uy * k - uz * s;
    at(m, 0, 2) = ux * uz * k + uy * s;
    at(m, 1, 0) = uy * ux * k + uz * s;
    at(m, 1, 1) = uy * uy * k + c;
    at(m, 1, 2) = uy * uz * k - ux * s;
    at(m, 2, 0) = ux * uz * k - uy * s;
    at(m, 2, 1) = uy * uz * k + ux * s;
    at(m, 2, 2) = uz * uz * k + c;
  }
  multiplyTop(m);
}

void glBegin(GLenum mode) {
  if (gl.inside) return;  // GL refuses a nested glBegin
  gl.inside = true;
  gl.mode = mode;
  gl.primitive.clear();
}

void glEnd() {
  if (!gl.inside) return;
  gl.inside = false;
  assemble();
  gl.primitive.clear();
}

void glColor4ub(GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha) {
  gl.colour[0] = red / 255.0f;
  gl.colour[1] = green / 255.0f;
  gl.colour[2] = blue / 255.0f;
  gl.colour[3] = alpha / 255.0f;
}

void glColor3ub(GLubyte red, GLubyte green, GLubyte blue) { glColor4ub(red, green, blue, 255); }

void glNormal3f(GLfloat x, GLfloat y, GLfloat z) {
  gl.normal[0] = x;
  gl.normal[1] = y;
  gl.normal[2] = z;
}

void glNormal3d(GLdouble x, GLdouble y, GLdouble z) {
  glNormal3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
  if (!gl.inside) return;  // outside glBegin/glEnd a vertex draws nothing
  webgl::Vertex v;
  const Matrix& m = top();
  for (int row = 0; row < 4; ++row) {
    v.clip[row] = at(m, row, 0) * x + at(m, row, 1) * y + at(m, row, 2) * z + at(m, row, 3);
  }
  if (gl.lighting) {
    litColour(v.colour);
  } else {
    for (int i = 0; i < 4; ++i) v.colour[i] = gl.colour[i];
  }
  gl.primitive.push_back(v);
}

void glVertex3d(GLdouble x, GLdouble y, GLdouble z) {
  glVertex3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}
