/*
 * Sets up OpenGL for a window and draws frames into it, keeping the device context and the
 * rendering context in the global renderTarget. initGl has to succeed before renderFrame is
 * called, and releaseGl comes last.
 */
#include "render/gl_frame.h"

#include "render/frame_drawing.h"
#include "render/pixel_format.h"
#include "render/render_target.h"
#include "sim/game_session.h"

RenderTarget renderTarget;

bool setGamePixelFormat(HDC dc) {
  const PIXELFORMATDESCRIPTOR descriptor = gamePixelFormatRequest();
  const int index = ChoosePixelFormat(dc, &descriptor);
  return index != 0 && SetPixelFormat(dc, index, &descriptor);
}

std::string initGl(HWND window) {
  // Without a picture the game would run on invisibly: every step is checked.
  renderTarget.windowDc = GetWindowDC(window);
  if (renderTarget.windowDc == nullptr) return "the window has no device context";
  if (!setGamePixelFormat(renderTarget.windowDc))
    return "no double-buffered RGBA pixel format with a depth buffer";
  // WGL makes a context for the pixel format its device context already has, so the format is set
  // first.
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
  // The context is unbound while its device context is still held.
  wglMakeCurrent(nullptr, nullptr);
  ReleaseDC(window, renderTarget.windowDc);
}
