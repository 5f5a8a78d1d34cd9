// What the game tells the page around it, where there is one (the browser):
// the keys it acts on, and how the play goes, for the page to show the
// level, the attempts and the times beside the game. Nothing here changes
// the game. On the desktop nobody listens, and these calls do nothing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pagenews {

// The virtual-key codes the game acts on, told once before its window is
// made: the browser's own action for them (scrolling, ...) is stopped.
void gameKeys(const std::uint32_t* keys, std::size_t count);

// The game begins at level `level`, before it reads any file: a page can
// name the levels there are when there is no such level.
void gameBegins(std::int32_t level);

// Level `level` is loaded and the ship is at its start; `tick` is the
// game's clock (GetTickCount) at that moment.
void levelStarted(std::int32_t level, std::uint32_t tick);

// The ship is back at the level's start, after a wall touch or F2: a new
// attempt.
void attemptStarted(std::uint32_t tick);

// The ship has touched level `level`'s gate.
void levelCleared(std::int32_t level, std::uint32_t tick);

}  // namespace pagenews
