/*
 * Asks the file system about each level name in turn, from 1 up, until one is absent, then lists
 * the folder once for numbered files beyond that gap.
 */
#include "tools/pack_levels.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "content/file_name.h"
#include "content/level_files.h"

int levelNumberOf(const std::string& name) {
  std::int32_t n = 0;
  return levelNumberOfFile(name, n) && n > 0 ? n : 0;
}

bool packLevels(const std::string& folder, PackLevels& pack, std::string& error) {
  pack = {};
  const std::filesystem::path base = pathOf(folder);
  for (int n = 1;; ++n) {
    const std::filesystem::path path = base / levelFileName(n);
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // Tested before ec, which status() may set for an absent file too: absence is the normal end
    // of the pack, not an error.
    if (status.type() == std::filesystem::file_type::not_found) {
      pack.missing = n;
      break;
    }
    if (ec) {
      error = nameOf(path) + ": " + ec.message();
      return false;
    }
    pack.paths.push_back(nameOf(path));
    // Leaves before ++n would overflow an int; missing then stays 0.
    if (n == 2147483647) return true;
  }
  // Kept as numbers so that they sort by value: level 9 before level 10.
  std::vector<int> after;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    const int n = levelNumberOf(nameOf(it->path().filename()));
    if (n > pack.missing) after.push_back(n);
  }
  // A listing that stops early only shortens the list of levels never played.
  std::sort(after.begin(), after.end());
  for (const int n : after) pack.unplayed.push_back(levelFileName(n));
  return true;
}
