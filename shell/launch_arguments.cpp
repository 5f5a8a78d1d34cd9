/*
 * Turns the command's arguments into a plan or a refusal, and writes level numbers as ranges. A
 * first pass looks for help or the version; a second sorts each argument into the menu flag, an
 * option, a level number or a folder, and stops at the first one it must refuse. The menu flag is
 * then looked up again over the whole list, because either pass can return before reaching it.
 */
#include "shell/launch_arguments.h"

#include <algorithm>
#include <limits>

#include "shell/level_argument.h"

namespace {

// Whether `text` is a whole level number the game reads as it stands: an
// optional sign, then only decimal digits, within 32 bits once the leading
// zeros are dropped.
bool isLevelNumber(const std::string& text) {
  std::size_t at = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
  // Catches both the empty text and a lone sign, so text[0] below exists.
  if (at == text.size()) return false;
  for (std::size_t i = at; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  while (at + 1 < text.size() && text[at] == '0') ++at;
  const std::string digits = text.substr(at);
  const bool negative = text[0] == '-';
  // Limits are compared as text, which cannot overflow: digit strings of equal length sort as
  // their numbers do. 2147483648 therefore passes with a minus and fails without one.
  const std::string most = negative ? "2147483648" : "2147483647";
  return digits.size() < most.size() || (digits.size() == most.size() && digits <= most);
}

LaunchArguments refuse(std::string why) {
  LaunchArguments refused;
  refused.action = LaunchArguments::Action::Refuse;
  refused.refusal = std::move(why) + " (glidrax --help)";
  return refused;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

namespace {

LaunchArguments readPlan(const std::vector<std::string>& arguments,
                         bool (*isFolder)(const std::string&)) {
  // Help and the version answer whatever else is given.
  for (const std::string& argument : arguments) {
    // Of the two, the one given first wins.
    if (argument == "-h" || argument == "--help") return {LaunchArguments::Action::Help};
    if (argument == "--version") return {LaunchArguments::Action::Version};
  }
  LaunchArguments plan;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const int index = static_cast<int>(i);
    // The order of the tests decides: "-5" is a level because a digit after the dash keeps it from
    // being an option, and a folder called "7" is read as level 7 unless written "./7".
    if (argument == "--from-menu") {
      plan.fromMenu = true;
    } else if (argument.size() > 1 && argument[0] == '-' &&
               (argument[1] < '0' || argument[1] > '9')) {
      return refuse("unknown option " + quoted(argument));
    } else if (isLevelNumber(argument)) {
      if (plan.levelArgument >= 0)
        return refuse("one level number only, not " + quoted(arguments[plan.levelArgument]) +
                      " and " + quoted(argument));
      plan.levelArgument = index;
      plan.level = firstLevelNumber(argument.c_str());
    } else if (!argument.empty() && isFolder(argument)) {
      if (plan.folderArgument >= 0)
        return refuse("one folder only, not " + quoted(arguments[plan.folderArgument]) + " and " +
                      quoted(argument));
      plan.folderArgument = index;
    } else {
      return refuse(quoted(argument) + " is neither a level number nor a folder");
    }
  }
  return plan;
}

}  // namespace

LaunchArguments readLaunchArguments(const std::vector<std::string>& arguments,
                                    bool (*isFolder)(const std::string&)) {
  LaunchArguments plan = readPlan(arguments, isFolder);
  // A refusal from the menu is shown in a box as well: it keeps knowing.
  plan.fromMenu = std::find(arguments.begin(), arguments.end(), "--from-menu") != arguments.end();
  return plan;
}

std::string levelRanges(std::vector<std::int32_t> numbers) {
  std::sort(numbers.begin(), numbers.end());
  // A repeat would break a run: 1, 1, 2 would read "1, 1 to 2".
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  if (numbers.empty()) return "no level files";
  std::string out = numbers.size() == 1 ? "level " : "levels ";
  // Each turn writes one run, from i to j. For 1, 2, 3, 4, 7 the first run ends at 4 and gives "1
  // to 4", the next is 7 alone.
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    if (i != 0) out += ", ";
    out += std::to_string(numbers[i]);
    if (j != i) out += " to " + std::to_string(numbers[j]);
    i = j + 1;
  }
  return out;
}
