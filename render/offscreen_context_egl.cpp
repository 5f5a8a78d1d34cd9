// The off-screen context on Linux: a compatibility context on Mesa's
// surfaceless EGL platform, with no window and no X server. glvnd hands
// every GL call, GLU's included, to the context current on the thread.
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "render/offscreen_context.h"
#include "render/renderer_threads.h"

namespace {

bool hasExtension(const char* list, const char* name) {
  const std::size_t length = std::strlen(name);
  for (const char* at = list; at != nullptr && (at = std::strstr(at, name)) != nullptr;
       at += length) {
    if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
  }
  return false;
}

class EglContext : public OffscreenContext {
 public:
  std::string open() {
    if (std::string refused = chooseRendererThreads(); !refused.empty()) return refused;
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
    return {};
  }

  ~EglContext() override {
    if (display_ == EGL_NO_DISPLAY) return;
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    // The display is not terminated: that unloads Mesa's driver, which keeps
    // a block of its own that a leak checker then cannot even name. It lasts
    // until the process ends, as the game's own context does.
  }

  void* procAddress(const char* name) const override {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
  }

  // There is no surface, so no back buffer either.
  bool hasBackBuffer(int, int) const override { return false; }

 private:
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
};

}  // namespace

std::unique_ptr<OffscreenContext> openOffscreenContext(int, int, std::string& error) {
  auto context = std::make_unique<EglContext>();
  error = context->open();
  if (!error.empty()) return nullptr;
  return context;
}
