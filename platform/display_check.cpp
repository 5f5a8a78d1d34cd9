/*
 * Judges from driver names and environment values alone which video drivers SDL should try, and
 * whether the one it ended up with can show a window.
 */
#include "platform/display_check.h"

#include <cstring>

namespace platformdisplay {

namespace {

// An empty variable counts as unset, just like a null one.
bool isSet(const char* variable) { return variable != nullptr && variable[0] != '\0'; }

}  // namespace

std::string driversToTry(const std::vector<std::string>& available, const char* requestedDriver,
                         const char* waylandDisplay) {
  if (isSet(requestedDriver) || isSet(waylandDisplay)) return {};
  std::string list;
  for (const std::string& driver : available) {
    if (driver == "wayland" || driver.empty()) continue;
    if (!list.empty()) list += ',';
    list += driver;
  }
  return list;
}

std::string refusedDriver(const char* driver, const char* requestedDriver, const char* display,
                          const char* waylandDisplay) {
  if (isSet(requestedDriver)) return {};
  if (driver == nullptr) return "no video driver";
  // These two drivers draw to no screen; any other name is taken to show a window.
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return {};

  const bool hasDisplay = isSet(display);
  const bool hasWayland = isSet(waylandDisplay);
  std::string reason = "no display to open a window on (";
  if (!hasDisplay && !hasWayland) return reason + "DISPLAY and WAYLAND_DISPLAY are not set)";
  reason += "cannot open";
  // With DISPLAY as ":0" and no Wayland display the reason ends "cannot open DISPLAY=:0)".
  if (hasDisplay) reason += std::string(" DISPLAY=") + display;
  if (hasDisplay && hasWayland) reason += " or";
  if (hasWayland) reason += std::string(" WAYLAND_DISPLAY=") + waylandDisplay;
  return reason + ")";
}

}  // namespace platformdisplay
