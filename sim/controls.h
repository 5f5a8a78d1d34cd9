// Key messages turned into controls and camera turns.
#pragma once

#include <cstdint>

#include "sim/game_session.h"

// The virtual-key codes the controls act on (the platform's VK_LEFT, VK_UP,
// VK_RIGHT and VK_F2), for the core and its tests, which know no platform.
inline constexpr std::uint32_t kKeyLeft = 37;
inline constexpr std::uint32_t kKeyUp = 38;
inline constexpr std::uint32_t kKeyRight = 39;
inline constexpr std::uint32_t kKeyF2 = 113;
// The down arrow, which the controls leave alone: there is no brake.
inline constexpr std::uint32_t kKeyDown = 40;

// The letters that turn the view, as character codes: each turns one
// camera angle by a step of 5 degrees.
struct ViewKey {
  char letter;
  double CameraAngles::*angle;
  double step;
};
inline constexpr ViewKey kViewKeys[] = {
    {'a', &CameraAngles::aboutX, 5}, {'z', &CameraAngles::aboutX, -5},
    {'s', &CameraAngles::aboutY, 5}, {'x', &CameraAngles::aboutY, -5},
    {'d', &CameraAngles::aboutZ, 5}, {'c', &CameraAngles::aboutZ, -5},
};

// The virtual-key codes of the keys above, for the platform: the arrows and
// F2, then a view letter's key, whose code is its capital.
inline constexpr std::uint32_t kControlKeys[] = {kKeyLeft, kKeyUp, kKeyRight, kKeyF2};
constexpr std::uint32_t viewKeyCode(const ViewKey& key) {
  return static_cast<std::uint32_t>(key.letter - 'a' + 'A');
}

void onKeyDown(GameSession& session, std::uint32_t key);
void onKeyUp(GameSession& session, std::uint32_t key);
void onCharKey(GameSession& session, std::uint32_t ch);
