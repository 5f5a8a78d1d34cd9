// The glidrax command's reading of its arguments on any bytes: the input is
// the arguments, split at NUL bytes; an argument starting with '/' names a
// folder. Whatever is given, the answer is one of help, the version, a
// refusal that says why, or a game whose level is the game's own reading of
// the one whole number given; and a folder's levels read back from their
// ranges as the same numbers.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "shell/launch_arguments.h"
#include "shell/level_argument.h"
#include "tests/fuzz/fuzz_checks.h"

namespace {

bool startsWithSlash(const std::string& argument) { return argument.rfind('/', 0) == 0; }

bool wholeNumber(const std::string& text) {
  std::size_t at = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (at == text.size()) return false;
  for (; at < text.size(); ++at)
    if (text[at] < '0' || text[at] > '9') return false;
  return true;
}

void checkPlan(const std::vector<std::string>& arguments) {
  const LaunchArguments plan = readLaunchArguments(arguments, startsWithSlash);
  bool asksHelp = false;
  for (const std::string& a : arguments)
    asksHelp = asksHelp || a == "-h" || a == "--help" || a == "--version";
  if (plan.action == LaunchArguments::Action::Help ||
      plan.action == LaunchArguments::Action::Version) {
    FUZZ_CHECK(asksHelp);
    return;
  }
  FUZZ_CHECK(!asksHelp);
  if (plan.action == LaunchArguments::Action::Refuse) {
    FUZZ_CHECK(plan.refusal.size() > 16);
    FUZZ_CHECK(plan.refusal.compare(plan.refusal.size() - 16, 16, "(glidrax --help)") == 0);
    return;
  }
  FUZZ_CHECK(plan.level != 0);
  const int count = static_cast<int>(arguments.size());
  FUZZ_CHECK(plan.levelArgument < count && plan.folderArgument < count);
  for (int i = 0; i < count; ++i) {
    const std::string& a = arguments[static_cast<std::size_t>(i)];
    if (i == plan.levelArgument) {
      FUZZ_CHECK(wholeNumber(a));
      FUZZ_CHECK(plan.level == firstLevelNumber(a.c_str()));
    } else if (i == plan.folderArgument) {
      FUZZ_CHECK(startsWithSlash(a) && !wholeNumber(a));
    } else {
      FUZZ_CHECK(a == "--from-menu");
    }
  }
  if (plan.levelArgument < 0) FUZZ_CHECK(plan.level == 1);
}

// The numbers back from "levels 1 to 4, 7", "level 3" or "no level files".
std::set<std::int32_t> readRanges(const std::string& text) {
  std::set<std::int32_t> numbers;
  if (text == "no level files") return numbers;
  std::size_t at = text.rfind("level ", 0) == 0 ? 6 : 7;
  FUZZ_CHECK(text.compare(0, at, at == 6 ? "level " : "levels ") == 0);
  while (at < text.size()) {
    const std::size_t end = text.find(", ", at);
    const std::string range = text.substr(at, end == std::string::npos ? end : end - at);
    const std::size_t to = range.find(" to ");
    const long long first = std::stoll(range.substr(0, to));
    const long long last = to == std::string::npos ? first : std::stoll(range.substr(to + 4));
    FUZZ_CHECK(first <= last);
    for (long long n = first; n <= last; ++n) numbers.insert(static_cast<std::int32_t>(n));
    at = end == std::string::npos ? text.size() : end + 2;
  }
  return numbers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.emplace_back();
    } else {
      arguments.back() += static_cast<char>(data[i]);
    }
  }
  if (size == 0) arguments.clear();
  checkPlan(arguments);

  // A few level numbers near each other, from the bytes: signed, with gaps.
  std::vector<std::int32_t> numbers;
  for (std::size_t i = 0; i < size && i < 64; ++i) {
    const auto n = static_cast<std::int32_t>(static_cast<std::int8_t>(data[i]));
    if (n != 0) numbers.push_back(n);
  }
  const std::set<std::int32_t> expected(numbers.begin(), numbers.end());
  FUZZ_CHECK(readRanges(levelRanges(numbers)) == expected);
  return 0;
}
