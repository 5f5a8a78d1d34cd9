/*
 * Gives the renderer a picture of fixed size to draw into without a visible window, and reads it
 * back as RGB rows from the top down. open makes the context and then either a framebuffer object
 * with colour and depth storage or, where those calls are missing, settles for the context's own
 * back buffer. Drawing happens between open and readRgb, with the context still current. The
 * looked-up calls sit in the global `fbo`, which all targets share.
 */
#include "render/offscreen_target.h"

#include <cstring>
#include <system_error>

#include "platform/gl_api.h"
#include "render/offscreen_context.h"

// The framebuffer-object names of OpenGL 3.0, which the system's OpenGL 1.1
// headers may lack (Windows' do).
#ifndef GL_FRAMEBUFFER
#define GL_FRAMEBUFFER 0x8D40
#define GL_RENDERBUFFER 0x8D41
#define GL_FRAMEBUFFER_COMPLETE 0x8CD5
#define GL_COLOR_ATTACHMENT0 0x8CE0
#define GL_DEPTH_ATTACHMENT 0x8D00
#endif
#ifndef GL_RGBA8
#define GL_RGBA8 0x8058
#endif
#ifndef GL_DEPTH_COMPONENT32
#define GL_DEPTH_COMPONENT32 0x81A7
#endif

namespace {

#ifdef _WIN32
// The pointer types must carry the calling convention of the driver's functions, which is stdcall
// on 32-bit Windows.
#define GLIDRAX_GL_CALL __stdcall
#else
#define GLIDRAX_GL_CALL
#endif

// The framebuffer-object calls are newer than OpenGL 1.1: looked up at run time.
struct FramebufferCalls {
  void(GLIDRAX_GL_CALL* genFramebuffers)(GLsizei, GLuint*) = nullptr;
  void(GLIDRAX_GL_CALL* bindFramebuffer)(GLenum, GLuint) = nullptr;
  void(GLIDRAX_GL_CALL* deleteFramebuffers)(GLsizei, const GLuint*) = nullptr;
  void(GLIDRAX_GL_CALL* genRenderbuffers)(GLsizei, GLuint*) = nullptr;
  void(GLIDRAX_GL_CALL* bindRenderbuffer)(GLenum, GLuint) = nullptr;
  void(GLIDRAX_GL_CALL* deleteRenderbuffers)(GLsizei, const GLuint*) = nullptr;
  void(GLIDRAX_GL_CALL* renderbufferStorage)(GLenum, GLenum, GLsizei, GLsizei) = nullptr;
  void(GLIDRAX_GL_CALL* framebufferRenderbuffer)(GLenum, GLenum, GLenum, GLuint) = nullptr;
  GLenum(GLIDRAX_GL_CALL* checkFramebufferStatus)(GLenum) = nullptr;

  // Succeeds only if all nine calls are found; the search stops at the first one missing.
  bool lookUp(const OffscreenContext& context) {
    return find(context, genFramebuffers, "glGenFramebuffers") &&
           find(context, bindFramebuffer, "glBindFramebuffer") &&
           find(context, deleteFramebuffers, "glDeleteFramebuffers") &&
           find(context, genRenderbuffers, "glGenRenderbuffers") &&
           find(context, bindRenderbuffer, "glBindRenderbuffer") &&
           find(context, deleteRenderbuffers, "glDeleteRenderbuffers") &&
           find(context, renderbufferStorage, "glRenderbufferStorage") &&
           find(context, framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
           find(context, checkFramebufferStatus, "glCheckFramebufferStatus");
  }

  // Call is deduced from the member passed in, so the untyped address is cast to exactly that
  // member's signature.
  template <typename Call>
  static bool find(const OffscreenContext& context, Call& call, const char* name) {
    call = reinterpret_cast<Call>(context.procAddress(name));
    return call != nullptr;
  }
};

FramebufferCalls fbo;

}  // namespace

OffscreenTarget::OffscreenTarget() = default;

std::string OffscreenTarget::open(int width, int height, StallWatchdog::Stalled stalled) {
  // A thread that cannot start is reported by an exception, which is turned into an error text
  // like the other failures here.
  try {
    watchdog_ = std::make_unique<StallWatchdog>(kLongestPictureRead, stalled);
  } catch (const std::system_error& failure) {
    return std::string("no thread could be started to watch the renderer: ") + failure.what();
  }
  std::string error;
  context_ = openOffscreenContext(width, height, error);
  if (context_ == nullptr) return error;
  width_ = width;
  height_ = height;
  if (!fbo.lookUp(*context_)) {
    // No framebuffer is bound on this path, so drawing and glReadPixels both use the back buffer,
    // the default of a double-buffered context.
    if (context_->hasBackBuffer(width, height)) {
      glViewport(0, 0, width, height);
      return {};
    }
    return "the OpenGL context has no framebuffer objects";
  }

  fbo.genFramebuffers(1, &framebuffer_);
  fbo.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  fbo.genRenderbuffers(2, renderbuffers_);
  // 32 depth bits, as the game window gets under Xvfb and software Mesa.
  const GLenum formats[2] = {GL_RGBA8, GL_DEPTH_COMPONENT32};
  // Entries pair up by index with `formats` and `renderbuffers_`: 0 is colour, 1 is depth.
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
  // By default GL pads each row to a multiple of 4 bytes. A picture 5 pixels wide has rows of 15
  // bytes, which would be written 16 apart and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  {
    // The read waits for the renderer's threads to finish the frame.
    ArmedWatchdog armed(watchdog_.get());
    // The enclosing block ends the watch right after the read, so the row swapping below is not
    // timed.
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  }
  // GL reads rows from the bottom up: swap them in place.
  std::vector<std::uint8_t> spare(row);
  // Half the height is enough, as each step places two rows. With 5 rows, 0 swaps with 4 and 1
  // with 3, while row 2 stays where it is.
  for (int y = 0; y < height_ / 2; ++y) {
    std::uint8_t* top = &rgb[row * y];
    std::uint8_t* bottom = &rgb[row * (height_ - 1 - y)];
    std::memcpy(spare.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, spare.data(), row);
  }
}

OffscreenTarget::~OffscreenTarget() {
  // A nonzero name means open found the calls used here. The destructor's body runs before the
  // members are destroyed, so context_ still exists for these deletions.
  if (framebuffer_ != 0) {
    fbo.deleteRenderbuffers(2, renderbuffers_);
    fbo.deleteFramebuffers(1, &framebuffer_);
  }
}
