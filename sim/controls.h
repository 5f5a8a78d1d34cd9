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

void onKeyDown(GameSession& session, std::uint32_t key);
void onKeyUp(GameSession& session, std::uint32_t key);
void onCharKey(GameSession& session, std::uint32_t ch);
