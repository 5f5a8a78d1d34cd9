// No page around the game: the news goes nowhere.

#include "platform/page_news.h"

namespace pagenews {

void gameKeys(const std::uint32_t*, std::size_t) {}
void gameBegins(std::int32_t) {}
void levelStarted(std::int32_t, std::uint32_t) {}
void attemptStarted(std::uint32_t) {}
void levelCleared(std::int32_t, std::uint32_t) {}

}  // namespace pagenews
