// The browser build's OpenGL 1.1 run natively, with WebGL replaced by a
// recorder of the triangles it would draw: the game's own frame lit as Mesa
// lights it, the primitives assembled as GL does, and batches kept small.

#include "platform/web/gl11_pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/gl_api.h"
#include "platform/web/webgl_triangles.h"
#include "render/frame_drawing.h"
#include "sim/game_session.h"
#include "sim/load_level.h"
#include "sim/view_geometry.h"

namespace {

std::vector<std::vector<webgl::Vertex>> draws;

void drawnFrame(const GameSession& session) {
  draws.clear();
  setFixedGlState();
  drawFrame(session);
  finishFrame();
  flushGlDrawing();
}

std::size_t drawnVertices() {
  std::size_t n = 0;
  for (const auto& d : draws) n += d.size();
  return n;
}

GameSession sceneFixture() {
  GameSession session;
  const LoadResult loaded = loadLevelFiles(GLIDRAX_E2E_FIXTURES "/scene/level1.level",
                                           GLIDRAX_E2E_FIXTURES "/ship.model", session);
  EXPECT_TRUE(loaded.ok()) << loaded.message;
  resetShip(session);
  return session;
}

// Whether a vertex of the frame has this colour (0..255 a channel), to a level.
bool drawnColour(std::array<double, 3> rgb) {
  for (const auto& d : draws) {
    for (const webgl::Vertex& v : d) {
      if (std::abs(v.colour[0] * 255 - rgb[0]) <= 1 && std::abs(v.colour[1] * 255 - rgb[1]) <= 1 &&
          std::abs(v.colour[2] * 255 - rgb[2]) <= 1)
        return true;
    }
  }
  return false;
}

std::array<double, 3> mesaLit(std::array<double, 3> colour, double nz) {
  // With the frustum on the model-view matrix a channel c comes out as
  // c * (0.2 + 1.2 nz), clamped.
  std::array<double, 3> lit{};
  for (int i = 0; i < 3; ++i) lit[i] = std::min(255.0, colour[i] * (0.2 + 1.2 * std::max(0.0, nz)));
  return lit;
}

}  // namespace

namespace webgl {

void drawTriangles(const Vertex* vertices, std::size_t count, const RasterState&) {
  draws.emplace_back(vertices, vertices + count);
}

void clearBuffers(bool, bool) {}

}  // namespace webgl

TEST(WebGlPipeline, TheShipsFacesAreLitAsMesaLightsThem) {
  drawnFrame(sceneFixture());
  const std::array<double, 3> face = {200, 100, 50};
  for (double nz : {1.0, 0.5, -1.0}) {
    EXPECT_TRUE(drawnColour(mesaLit(face, nz))) << "no face lit for a normal of z " << nz;
  }
  // The wall's tubes are lit too: a facet facing the viewer is full yellow.
  EXPECT_TRUE(drawnColour({255, 255, 0}));
}

TEST(WebGlPipeline, TheGateIsWhereTheViewPutsIt) {
  drawnFrame(sceneFixture());
  // The gate is the one grey-to-white tube, upright at x = 0.9 world units:
  // in clip coordinates x / w = 0.9 / kViewHalfWidth, give or take its radius.
  int gateVertices = 0;
  for (const auto& d : draws) {
    for (const webgl::Vertex& v : d) {
      const bool grey = v.colour[0] > 0 && v.colour[0] == v.colour[1] && v.colour[1] == v.colour[2];
      if (!grey) continue;
      ++gateVertices;
      EXPECT_NEAR(v.clip[0] / v.clip[3], 0.9 / kViewHalfWidth, 0.01);
    }
  }
  EXPECT_GT(gateVertices, 0);
}

TEST(WebGlPipeline, PrimitivesBecomeTrianglesAsGlAssemblesThem) {
  struct Case {
    GLenum mode;
    int vertices;
    std::size_t triangles;
  };
  const Case cases[] = {
      {GL_TRIANGLES, 7, 2},    {GL_QUADS, 3, 0},      {GL_QUADS, 9, 4},
      {GL_QUAD_STRIP, 6, 4},   {GL_QUAD_STRIP, 3, 0}, {GL_TRIANGLE_FAN, 5, 3},
      {GL_TRIANGLE_FAN, 2, 0},
  };
  for (const Case& c : cases) {
    draws.clear();
    glBegin(c.mode);
    for (int i = 0; i < c.vertices; ++i) glVertex3d(i, i % 2, 0);
    glEnd();
    flushGlDrawing();
    EXPECT_EQ(drawnVertices(), 3 * c.triangles) << "mode " << c.mode << ", " << c.vertices;
  }
}

TEST(WebGlPipeline, ALevelOfManyWallsGoesToWebGlInBoundedBatches) {
  GameSession session = sceneFixture();
  const Wall wall = session.level.walls.at(0);
  session.level.walls.assign(20000, wall);
  drawnFrame(session);
  ASSERT_GT(draws.size(), 1u);
  std::size_t largest = 0;
  for (const auto& d : draws) largest = std::max(largest, d.size());
  EXPECT_LE(largest, 65535u);
  // Five facets a tube, two triangles each: every wall is drawn.
  EXPECT_GE(drawnVertices(), 20000u * 30);
}
