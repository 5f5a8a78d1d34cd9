#include "render/gl_frame.h"

// clang-format off
#include <GL/gl.h>
// clang-format on

#include "render/scene.h"
#include "render/view.h"
#include "sim/game_session.h"

RenderTarget renderTarget;

void initGl(HWND window) {
  renderTarget.windowDc = GetWindowDC(window);
  setupPixelFormat();
  renderTarget.glContext = wglCreateContext(renderTarget.windowDc);
  wglMakeCurrent(renderTarget.windowDc, renderTarget.glContext);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void setupPixelFormat() {
  // No sizes are named and PFD_DEPTH_DONTCARE is absent, so any format with
  // a depth buffer serves.
  PIXELFORMATDESCRIPTOR descriptor{};
  descriptor.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  descriptor.nVersion = 1;
  descriptor.dwFlags =
      PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_GENERIC_ACCELERATED;
  descriptor.iPixelType = PFD_TYPE_RGBA;
  descriptor.iLayerType = PFD_MAIN_PLANE;
  const int index = ChoosePixelFormat(renderTarget.windowDc, &descriptor);
  SetPixelFormat(renderTarget.windowDc, index, &descriptor);
}

void renderFrame(const GameSession& session) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPushMatrix();
  placeLightAndView(session.camera);
  drawLevel(session);
  drawShip(session);
  SwapBuffers(renderTarget.windowDc);
  glPopMatrix();
}

void releaseGl(HWND window) {
  wglMakeCurrent(nullptr, nullptr);
  ReleaseDC(window, renderTarget.windowDc);
}
