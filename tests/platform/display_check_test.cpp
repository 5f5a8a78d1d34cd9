#include "platform/display_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DriverCase {
  const char* driver;
  const char* requested;  // SDL_VIDEODRIVER
  const char* display;
  const char* wayland;
  std::string refusal;  // empty: the driver is used
};

TEST(RefusedDriver, RefusesOnlyTheUnseenFallbackTheUserDidNotChoose) {
  const std::string none = "no display to open a window on (";
  const DriverCase cases[] = {
      {"x11", nullptr, ":3", nullptr, ""},
      {"wayland", nullptr, nullptr, "wayland-0", ""},
      {"offscreen", nullptr, nullptr, nullptr, none + "DISPLAY and WAYLAND_DISPLAY are not set)"},
      {"dummy", nullptr, "", "", none + "DISPLAY and WAYLAND_DISPLAY are not set)"},
      // A display named but not reachable: SDL still falls back.
      {"offscreen", nullptr, ":99", nullptr, none + "cannot open DISPLAY=:99)"},
      {"offscreen", nullptr, ":99", "w-1",
       none + "cannot open DISPLAY=:99 or WAYLAND_DISPLAY=w-1)"},
      // The user asked for it, as tests and servers without a screen may.
      {"offscreen", "offscreen", nullptr, nullptr, ""},
      {"dummy", "dummy", nullptr, nullptr, ""},
      {"offscreen", "", nullptr, nullptr, none + "DISPLAY and WAYLAND_DISPLAY are not set)"},
  };
  for (const DriverCase& c : cases) {
    SCOPED_TRACE(std::string(c.driver) + " requested " + (c.requested ? c.requested : "(unset)"));
    EXPECT_EQ(platformdisplay::refusedDriver(c.driver, c.requested, c.display, c.wayland),
              c.refusal);
  }
}

TEST(DriversToTry, LeavesWaylandOutOnlyWhenNoneIsNamedAndNoDriverChosen) {
  const std::vector<std::string> sdl = {"x11", "wayland", "KMSDRM", "offscreen", "dummy"};
  EXPECT_EQ(platformdisplay::driversToTry(sdl, nullptr, nullptr), "x11,KMSDRM,offscreen,dummy");
  EXPECT_EQ(platformdisplay::driversToTry(sdl, "", ""), "x11,KMSDRM,offscreen,dummy");
  // A Wayland display named, or a driver the user chose: SDL's own choice.
  EXPECT_EQ(platformdisplay::driversToTry(sdl, nullptr, "wayland-0"), "");
  EXPECT_EQ(platformdisplay::driversToTry(sdl, "wayland", nullptr), "");
}

}  // namespace
