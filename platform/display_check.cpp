#include "platform/display_check.h"

#include <cstring>

namespace platformdisplay {

std::string refusedDriver(const char* driver, const char* requestedDriver, const char* display,
                          const char* waylandDisplay) {
  if (requestedDriver != nullptr && requestedDriver[0] != '\0') return {};
  if (driver == nullptr) return "no video driver";
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return {};

  const bool hasDisplay = display != nullptr && display[0] != '\0';
  const bool hasWayland = waylandDisplay != nullptr && waylandDisplay[0] != '\0';
  std::string reason = "no display to open a window on (";
  if (!hasDisplay && !hasWayland) return reason + "DISPLAY and WAYLAND_DISPLAY are not set)";
  reason += "cannot open";
  if (hasDisplay) reason += std::string(" DISPLAY=") + display;
  if (hasDisplay && hasWayland) reason += " or";
  if (hasWayland) reason += std::string(" WAYLAND_DISPLAY=") + waylandDisplay;
  return reason + ")";
}

}  // namespace platformdisplay
