// glidrax-launch: what the installed glidrax command asks of the game's own
// code, so that the command re-reads no numbers in shell. One line a fact
// on standard output:
//   glidrax-launch plan ARG...   "help", "version", "refuse MESSAGE", or
//                                "play" and then "menu", "level N",
//                                "level-argument I", "folder-argument I"
//                                (I counts the arguments from 1)
//   glidrax-launch levels DIR    the levels DIR holds: "levels 1 to 14"
//   glidrax-launch tell MESSAGE  MESSAGE as the game reports an error: on
//                                standard error, and in a message box too
//                                when GLIDRAX_FROM_MENU=1
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "content/file_name.h"
#include "content/level_files.h"
#include "platform/report_error.h"
#include "shell/launch_arguments.h"

namespace {

bool isFolder(const std::string& name) {
  std::error_code ec;
  return std::filesystem::is_directory(pathOf(name), ec);
}

// Control bytes as \xNN, so that each fact stays on its line.
std::string oneLine(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

int plan(const std::vector<std::string>& arguments) {
  const LaunchArguments plan = readLaunchArguments(arguments, isFolder);
  switch (plan.action) {
    case LaunchArguments::Action::Help:
      std::puts("help");
      return 0;
    case LaunchArguments::Action::Version:
      std::puts("version");
      return 0;
    case LaunchArguments::Action::Refuse:
      if (plan.fromMenu) std::puts("menu");
      std::printf("refuse %s\n", oneLine(plan.refusal).c_str());
      return 0;
    case LaunchArguments::Action::Play:
      break;
  }
  std::puts("play");
  if (plan.fromMenu) std::puts("menu");
  std::printf("level %d\n", static_cast<int>(plan.level));
  if (plan.levelArgument >= 0) std::printf("level-argument %d\n", plan.levelArgument + 1);
  if (plan.folderArgument >= 0) std::printf("folder-argument %d\n", plan.folderArgument + 1);
  return 0;
}

int levels(const std::string& folder) {
  std::vector<std::int32_t> numbers;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(pathOf(folder), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::int32_t n = 0;
    if (levelNumberOfFile(nameOf(it->path().filename()), n)) numbers.push_back(n);
  }
  std::puts(levelRanges(numbers).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 1 ? 2 : argc), argv + argc);
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "plan") return plan(arguments);
  if (mode == "levels" && arguments.size() == 1) return levels(arguments[0]);
  if (mode == "tell" && arguments.size() == 1) {
    reportError(arguments[0].c_str());
    return 0;
  }
  std::fputs("glidrax-launch: plan ARG..., levels DIR or tell MESSAGE\n", stderr);
  return 2;
}
