#include "render/gl_frame.h"

#include "render/frame_drawing.h"
#include "render/render_target.h"
#include "sim/game_session.h"

RenderTarget renderTarget;

// No sizes are named and PFD_DEPTH_DONTCARE is absent, so any format with a
// depth buffer serves.
bool setGamePixelFormat(HDC dc) {
  PIXELFORMATDESCRIPTOR descriptor{};
  descriptor.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  descriptor.nVersion = 1;
  descriptor.dwFlags =
      PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_GENERIC_ACCELERATED;
  descriptor.iPixelType = PFD_TYPE_RGBA;
  descriptor.iLayerType = PFD_MAIN_PLANE;
  const int index = ChoosePixelFormat(dc, &descriptor);
  return index != 0 && SetPixelFormat(dc, index, &descriptor);
}

std::string initGl(HWND window) {
  // Without a picture the game would run on invisibly: every step is checked.
  renderTarget.windowDc = GetWindowDC(window);
  if (renderTarget.windowDc == nullptr) return "the window has no device context";
  if (!setGamePixelFormat(renderTarget.windowDc))
    return "no double-buffered RGBA pixel format with a depth buffer";
  renderTarget.glContext = wglCreateContext(renderTarget.windowDc);
  if (renderTarget.glContext == nullptr) return "the OpenGL context could not be created";
  if (!wglMakeCurrent(renderTarget.windowDc, renderTarget.glContext)) {
    return "the OpenGL context could not be made current";
  }
  setFixedGlState();
  return {};
}

void renderFrame(const GameSession& session) {
  drawFrame(session);
  SwapBuffers(renderTarget.windowDc);
  finishFrame();
}

void releaseGl(HWND window) {
  wglMakeCurrent(nullptr, nullptr);
  ReleaseDC(window, renderTarget.windowDc);
}
