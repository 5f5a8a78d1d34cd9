// The off-screen context on Windows: the WGL context of a window that is
// never shown, with the pixel format the game window asks for. The picture
// goes to a framebuffer object where the driver offers one, else to the
// window's own back buffer, which is drawn into without being shown.
#include "platform/platform.h"
#include "render/gl_frame.h"
#include "render/offscreen_context.h"

namespace {

constexpr char kWindowClass[] = "GlidraxOffscreen";

class WglContext : public OffscreenContext {
 public:
  std::string open(int width, int height) {
    instance_ = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance_;
    windowClass.lpszClassName = kWindowClass;
    registered_ = RegisterClassA(&windowClass) != 0;
    if (!registered_) return "no window class for the off-screen context could be registered";

    // A client area of the picture's size, so that the back buffer holds it.
    const DWORD style = WS_OVERLAPPEDWINDOW;
    RECT frame{0, 0, width, height};
    AdjustWindowRect(&frame, style, FALSE);
    window_ = CreateWindowExA(0, kWindowClass, "Glidrax", style, 0, 0, frame.right - frame.left,
                              frame.bottom - frame.top, nullptr, nullptr, instance_, nullptr);
    if (window_ == nullptr) return "no window for the off-screen context could be made";
    dc_ = GetDC(window_);
    if (dc_ == nullptr) return "the off-screen window has no device context";

    if (!setGamePixelFormat(dc_)) return "no double-buffered RGBA pixel format with a depth buffer";
    context_ = wglCreateContext(dc_);
    if (context_ == nullptr) return "the OpenGL context could not be created";
    if (!wglMakeCurrent(dc_, context_)) return "the OpenGL context could not be made current";
    RECT client{};
    GetClientRect(window_, &client);
    clientWidth_ = client.right - client.left;
    clientHeight_ = client.bottom - client.top;
    return {};
  }

  ~WglContext() override {
    if (context_ != nullptr) {
      wglMakeCurrent(nullptr, nullptr);
      wglDeleteContext(context_);
    }
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
    if (window_ != nullptr) DestroyWindow(window_);
    if (registered_) UnregisterClassA(kWindowClass, instance_);
  }

  void* procAddress(const char* name) const override {
    const PROC found = wglGetProcAddress(name);
    // Some drivers answer small numbers instead of null for a missing call.
    const auto value = reinterpret_cast<std::intptr_t>(found);
    if (value >= -1 && value <= 3) return nullptr;
    return reinterpret_cast<void*>(found);
  }

  bool hasBackBuffer(int width, int height) const override {
    return clientWidth_ == width && clientHeight_ == height;
  }

 private:
  HINSTANCE instance_ = nullptr;
  bool registered_ = false;
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
  HGLRC context_ = nullptr;
  int clientWidth_ = 0, clientHeight_ = 0;
};

}  // namespace

std::unique_ptr<OffscreenContext> openOffscreenContext(int width, int height, std::string& error) {
  auto context = std::make_unique<WglContext>();
  error = context->open(width, height);
  if (!error.empty()) return nullptr;
  return context;
}
