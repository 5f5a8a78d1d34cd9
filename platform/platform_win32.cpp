// The Windows-only part of the platform: everything else the game calls is
// the system's own API.

#include <cstring>

#include "platform/platform.h"
#include "platform/report_error.h"

// From here on, the system's own.
#undef ChoosePixelFormat

namespace {

bool hasDepthBuffer(HDC dc, int format) {
  PIXELFORMATDESCRIPTOR described{};
  return format > 0 && DescribePixelFormat(dc, format, sizeof described, &described) != 0 &&
         described.cDepthBits > 0;
}

bool writeAll(HANDLE handle, const char* text, DWORD length) {
  while (length > 0) {
    DWORD written = 0;
    if (!WriteFile(handle, text, length, &written, nullptr) || written == 0) return false;
    text += written;
    length -= written;
  }
  return true;
}

// The message and a newline to `handle`; false when the handle leads
// nowhere.
bool writeLine(HANDLE handle, const char* message) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  if (GetFileType(handle) == FILE_TYPE_UNKNOWN) return false;
  const DWORD length = static_cast<DWORD>(std::strlen(message));
  return writeAll(handle, message, length) && writeAll(handle, "\n", 1);
}

// The console of the process, or of the one that started it, if there is
// one; a GUI program is not given one of its own.
bool writeToConsole(const char* message) {
  if (GetConsoleWindow() == nullptr && !AttachConsole(ATTACH_PARENT_PROCESS)) return false;
  HANDLE console = CreateFileA("CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
  const bool done = writeLine(console, message);
  if (console != INVALID_HANDLE_VALUE) CloseHandle(console);
  return done;
}

}  // namespace

// Standard error when it leads somewhere (redirected, or a console), else a
// message box: a GUI program started from the desktop has no standard error,
// and the player must still learn why the game did not start.
void reportError(const char* message) {
  if (writeLine(GetStdHandle(STD_ERROR_HANDLE), message)) return;
  if (writeToConsole(message)) return;
  MessageBoxA(nullptr, message, "Glidrax", MB_OK | MB_ICONERROR);
}

int glidraxChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request) {
  const int chosen = ChoosePixelFormat(dc, request);
  if ((request->dwFlags & PFD_DEPTH_DONTCARE) != 0 || hasDepthBuffer(dc, chosen)) return chosen;
  // A format without a depth buffer for a request that did not allow one:
  // ask again with the smallest depth named, so that the system still picks
  // the best match among the formats that have one.
  PIXELFORMATDESCRIPTOR withDepth = *request;
  withDepth.cDepthBits = 1;
  const int again = ChoosePixelFormat(dc, &withDepth);
  return hasDepthBuffer(dc, again) ? again : chosen;
}
