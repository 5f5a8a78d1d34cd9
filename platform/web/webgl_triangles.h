// The only part of the web build's OpenGL 1.1 that talks to WebGL: finished
// triangles (clip coordinates and colours, as the fixed-function pipeline
// hands them to its rasteriser) drawn with the depth and blend state given.
#pragma once

#include <cstddef>

namespace webgl {

struct Vertex {
  float clip[4];
  float colour[4];
};

struct RasterState {
  bool depthTest = false;
  bool blend = false;
  unsigned blendSource = 1;       // GL_ONE
  unsigned blendDestination = 0;  // GL_ZERO
  bool operator==(const RasterState&) const = default;
};

// Draws `count` vertices, three to a triangle, into the current context.
void drawTriangles(const Vertex* vertices, std::size_t count, const RasterState& state);

// Clears the colour buffer to black and/or the depth buffer to 1.
void clearBuffers(bool colour, bool depth);

}  // namespace webgl
