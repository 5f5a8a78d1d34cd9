// The OpenGL 1.1 and GLU subset the game draws with, for the web build.
//
// Browsers offer WebGL, which has no fixed-function pipeline. These
// declarations keep the game's drawing calls exactly as they are: the
// functions behind them (gl11_pipeline.cpp, glu_quadrics.cpp) transform and
// light each vertex on the processor as the fixed-function pipeline does and
// hand WebGL finished triangles.
//
// They have C++ linkage on purpose: the WebGL functions of the same names
// (glEnable, glClear, glBlendFunc, ...) are C functions of Emscripten's own
// library, which only webgl_triangles.cpp sees. The two never meet, in a
// translation unit or at link time.
#pragma once

#include <cstdint>

using GLenum = unsigned int;
using GLbitfield = unsigned int;
using GLint = int;
using GLsizei = int;
using GLubyte = std::uint8_t;
using GLfloat = float;
using GLdouble = double;

inline constexpr GLenum GL_TRIANGLES = 0x0004;
inline constexpr GLenum GL_TRIANGLE_FAN = 0x0006;
inline constexpr GLenum GL_QUADS = 0x0007;
inline constexpr GLenum GL_QUAD_STRIP = 0x0008;
inline constexpr GLenum GL_DEPTH_TEST = 0x0B71;
inline constexpr GLenum GL_LIGHTING = 0x0B50;
inline constexpr GLenum GL_COLOR_MATERIAL = 0x0B57;
inline constexpr GLenum GL_NORMALIZE = 0x0BA1;
inline constexpr GLenum GL_BLEND = 0x0BE2;
inline constexpr GLenum GL_LIGHT0 = 0x4000;
inline constexpr GLenum GL_POSITION = 0x1203;
inline constexpr GLenum GL_SRC_ALPHA = 0x0302;
inline constexpr GLenum GL_ONE_MINUS_SRC_ALPHA = 0x0303;
inline constexpr GLbitfield GL_DEPTH_BUFFER_BIT = 0x00000100;
inline constexpr GLbitfield GL_COLOR_BUFFER_BIT = 0x00004000;

void glEnable(GLenum capability);
void glDisable(GLenum capability);
void glBlendFunc(GLenum source, GLenum destination);
void glClear(GLbitfield mask);
void glLightfv(GLenum light, GLenum name, const GLfloat* values);

void glPushMatrix();
void glPopMatrix();
void glFrustum(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear,
               GLdouble zFar);
void glTranslated(GLdouble x, GLdouble y, GLdouble z);
void glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z);

void glBegin(GLenum mode);
void glEnd();
void glColor3ub(GLubyte red, GLubyte green, GLubyte blue);
void glColor4ub(GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha);
void glNormal3d(GLdouble x, GLdouble y, GLdouble z);
void glNormal3f(GLfloat x, GLfloat y, GLfloat z);
void glVertex3d(GLdouble x, GLdouble y, GLdouble z);
void glVertex3f(GLfloat x, GLfloat y, GLfloat z);

struct GLUquadric;
GLUquadric* gluNewQuadric();
void gluDeleteQuadric(GLUquadric* quadric);
void gluCylinder(GLUquadric* quadric, GLdouble baseRadius, GLdouble topRadius, GLdouble height,
                 GLint slices, GLint stacks);
void gluSphere(GLUquadric* quadric, GLdouble radius, GLint slices, GLint stacks);
