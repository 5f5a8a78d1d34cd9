#include "render/offscreen_target.h"

#include <EGL/eglext.h>

#include <cstring>

#include "platform/gl_api.h"

namespace {

// The framebuffer-object calls are newer than OpenGL 1.1: looked up at run time.
struct FramebufferCalls {
  PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
  PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
  PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
  PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;

  bool lookUp() {
    return find(genFramebuffers, "glGenFramebuffers") &&
           find(bindFramebuffer, "glBindFramebuffer") &&
           find(deleteFramebuffers, "glDeleteFramebuffers") &&
           find(genRenderbuffers, "glGenRenderbuffers") &&
           find(bindRenderbuffer, "glBindRenderbuffer") &&
           find(deleteRenderbuffers, "glDeleteRenderbuffers") &&
           find(renderbufferStorage, "glRenderbufferStorage") &&
           find(framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
           find(checkFramebufferStatus, "glCheckFramebufferStatus");
  }

  template <typename Call>
  static bool find(Call& call, const char* name) {
    call = reinterpret_cast<Call>(eglGetProcAddress(name));
    return call != nullptr;
  }
};

FramebufferCalls fbo;

bool hasExtension(const char* list, const char* name) {
  const std::size_t length = std::strlen(name);
  for (const char* at = list; at != nullptr && (at = std::strstr(at, name)) != nullptr;
       at += length) {
    if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
  }
  return false;
}

}  // namespace

std::string OffscreenTarget::open(int width, int height) {
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    return "EGL offers no surfaceless platform (Mesa's libegl-mesa0 is needed)";
  }
  display_ = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) {
    display_ = EGL_NO_DISPLAY;
    return "the surfaceless EGL display could not be initialised";
  }
  if (!eglBindAPI(EGL_OPENGL_API)) return "EGL offers no desktop OpenGL";
  const EGLint configWanted[] = {EGL_SURFACE_TYPE, EGL_DONT_CARE, EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  if (!eglChooseConfig(display_, configWanted, &config, 1, &configs) || configs < 1) {
    return "no EGL configuration renders desktop OpenGL";
  }
  // No version asked for: the compatibility profile, where OpenGL 1.1 lives.
  context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, nullptr);
  if (context_ == EGL_NO_CONTEXT) return "the OpenGL context could not be created";
  if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
    return "the OpenGL context could not be made current without a surface";
  }
  if (!fbo.lookUp()) return "the OpenGL context has no framebuffer objects";

  width_ = width;
  height_ = height;
  fbo.genFramebuffers(1, &framebuffer_);
  fbo.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  fbo.genRenderbuffers(2, renderbuffers_);
  // 32 depth bits, as the game window gets under Xvfb and software Mesa.
  const GLenum formats[2] = {GL_RGBA8, GL_DEPTH_COMPONENT32};
  const GLenum attachments[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
  for (int i = 0; i < 2; ++i) {
    fbo.bindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[i]);
    fbo.renderbufferStorage(GL_RENDERBUFFER, formats[i], width, height);
    fbo.framebufferRenderbuffer(GL_FRAMEBUFFER, attachments[i], GL_RENDERBUFFER, renderbuffers_[i]);
  }
  if (fbo.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    return "the off-screen framebuffer is not complete";
  }
  // A window's context starts with its viewport over the whole window; a
  // context made current without a surface starts with an empty one.
  glViewport(0, 0, width, height);
  return {};
}

void OffscreenTarget::readRgb(std::vector<std::uint8_t>& rgb) const {
  const std::size_t row = static_cast<std::size_t>(width_) * 3;
  rgb.resize(row * height_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  // GL reads rows from the bottom up: swap them in place.
  std::vector<std::uint8_t> spare(row);
  for (int y = 0; y < height_ / 2; ++y) {
    std::uint8_t* top = &rgb[row * y];
    std::uint8_t* bottom = &rgb[row * (height_ - 1 - y)];
    std::memcpy(spare.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, spare.data(), row);
  }
}

OffscreenTarget::~OffscreenTarget() {
  if (framebuffer_ != 0) {
    fbo.deleteRenderbuffers(2, renderbuffers_);
    fbo.deleteFramebuffers(1, &framebuffer_);
  }
  if (display_ == EGL_NO_DISPLAY) return;
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
  // The display is not terminated: that unloads Mesa's driver, which keeps a
  // block of its own that a leak checker then cannot even name. It lasts
  // until the process ends, as the game's own context does.
}
