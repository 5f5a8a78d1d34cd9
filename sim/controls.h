// Key messages turned into controls and camera turns.
#pragma once

#include <cstdint>

#include "sim/game_session.h"

void onKeyDown(GameSession& session, std::uint32_t key);
void onKeyUp(GameSession& session, std::uint32_t key);
void onCharKey(GameSession& session, std::uint32_t ch);
