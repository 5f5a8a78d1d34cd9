#include "tools/pack_levels.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "content/file_name.h"
#include "content/level_files.h"

int levelNumberOf(const std::string& name) {
  const std::string_view prefix = "level", suffix = ".level";
  if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return 0;
  const char* first = name.data() + prefix.size();
  const char* last = name.data() + name.size() - suffix.size();
  int n = 0;
  const auto [ptr, ec] = std::from_chars(first, last, n);
  if (ec != std::errc() || ptr != last || n <= 0) return 0;
  return levelFileName(n) == name ? n : 0;  // no leading zeros or signs
}

bool packLevels(const std::string& folder, PackLevels& pack, std::string& error) {
  pack = {};
  const std::filesystem::path base = pathOf(folder);
  for (int n = 1;; ++n) {
    const std::filesystem::path path = base / levelFileName(n);
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
      pack.missing = n;
      break;
    }
    if (ec) {
      error = nameOf(path) + ": " + ec.message();
      return false;
    }
    pack.paths.push_back(nameOf(path));
    if (n == 2147483647) return true;
  }
  std::vector<int> after;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    const int n = levelNumberOf(nameOf(it->path().filename()));
    if (n > pack.missing) after.push_back(n);
  }
  if (ec) {
    error = folder + ": " + ec.message();
    return false;
  }
  std::sort(after.begin(), after.end());
  for (const int n : after) pack.unplayed.push_back(levelFileName(n));
  return true;
}
