/*
 * Draws batches of finished triangles through one small shader pair that passes position and
 * colour straight on. drawTriangles asks program() for the objects of the current context, sets
 * the depth and blend state, uploads the vertices and draws them in one call. What program()
 * builds is kept in `current` and reused while the same context stays current. The caller must
 * have made a WebGL context current beforehand.
 */
#include "platform/web/webgl_triangles.h"

#include <GLES2/gl2.h>
#include <emscripten/html5_webgl.h>

#include <cstdio>

namespace webgl {
namespace {

// Colours are interpolated in full precision, as the fixed-function
// rasteriser does, so the shaders ask for highp where the device has it.
constexpr char kVertexShader[] = R"(
attribute vec4 clipPosition;
attribute vec4 vertexColour;
varying highp vec4 colour;
void main() {
  colour = vertexColour;
  gl_Position = clipPosition;
}
)";

// The fragment language has no default precision for floats, so one is declared before `colour`
// uses it. It may differ from the vertex shader's highp, since GLSL ES lets the two stages give a
// varying different precisions.
constexpr char kFragmentShader[] = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec4 colour;
void main() { gl_FragColor = colour; }
)";

struct Program {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  GLuint program = 0;
  GLuint buffer = 0;
  GLint position = -1;
  GLint colour = -1;
};

Program current;

GLuint compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[512] = "";
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "glidrax: a WebGL shader does not compile: %s\n", log);
  }
  return shader;
}

// The program and vertex buffer of the current context, made on first use.
const Program& program() {
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
  // GL names belong to the context that made them, so under another context the cached ones are
  // dropped and everything is built afresh.
  if (current.context == context && current.program != 0) return current;
  current = Program{};
  current.context = context;
  current.program = glCreateProgram();
  glAttachShader(current.program, compile(GL_VERTEX_SHADER, kVertexShader));
  glAttachShader(current.program, compile(GL_FRAGMENT_SHADER, kFragmentShader));
  glLinkProgram(current.program);
  current.position = glGetAttribLocation(current.program, "clipPosition");
  current.colour = glGetAttribLocation(current.program, "vertexColour");
  glGenBuffers(1, &current.buffer);
  return current;
}

void applyState(const RasterState& state) {
  if (state.depthTest) {
    glEnable(GL_DEPTH_TEST);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  if (state.blend) {
    glEnable(GL_BLEND);
    glBlendFunc(state.blendSource, state.blendDestination);
  } else {
    glDisable(GL_BLEND);
  }
}

}  // namespace

void drawTriangles(const Vertex* vertices, std::size_t count, const RasterState& state) {
  if (count < 3) return;
  const Program& p = program();
  glUseProgram(p.program);
  applyState(state);
  // The attribute pointers below refer to the buffer bound when they are set, so it is bound
  // first. Their last argument is then a byte offset: 0 for clip and 16 for colour, in a stride of
  // 32.
  glBindBuffer(GL_ARRAY_BUFFER, p.buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex)), vertices,
               GL_STREAM_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(p.position);
  glVertexAttribPointer(p.position, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(p.colour);
  glVertexAttribPointer(p.colour, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, colour)));
  // A trailing incomplete triangle is left out: 7 vertices draw 6.
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count - count % 3));
}

void clearBuffers(bool colour, bool depth) {
  GLbitfield mask = 0;
  if (colour) {
    glClearColor(0, 0, 0, 0);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (depth) {
    glClearDepthf(1);
    // glClear leaves the depth buffer alone while depth writes are masked off.
    glDepthMask(GL_TRUE);
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  if (mask != 0) glClear(mask);
}

}  // namespace webgl
